// The look of the appointment book's grid cells: the layers as one rule, from the rows
// the reception meets (extra, highlighted, confirmed, coloured, triaged, past ones).
#include <gtest/gtest.h>

#include "reception/agenda/xRegMarcacaoPintura.h"

namespace regmarcacaopinturatest {
namespace {

using pintura::Estado;

// The low byte is red, the middle one green and the high one blue, the reverse of the usual RRGGBB
// reading. So 0x0000FF is red and 0x00FFFF, with red and green full, is yellow.
QColor bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
const QColor kForm = bgr(0xFDF4EE), kAmarelo = bgr(0x00FFFF), kVermelho = bgr(0x0000FF), kPreto = bgr(0),
             kVerde = bgr(0x008000), kTeal = bgr(0x808040), kRoxo = bgr(0x800080), kAmareloClaro = bgr(0xD5FFFF),
             kLima = bgr(0x00FF00);
// Stand for the colours that the caller hands in through the Ambiente. They differ from the fixed
// colours above, so a cell that falls back to the grid's own look can be told from one painted by
// a rule.
const QColor kGrade = Qt::white, kTextoGrade = Qt::darkGray, kInfo = QColor(255, 255, 220);
// A fixed day passed in as today, so the cases about past appointments don't depend on the clock.
const QDate kHoje(2026, 3, 10);

// Both arguments are empty by default, which leaves the two settings for extra rows unset. A case
// names only the settings it is about.
pintura::Ambiente ambiente(const char* mudarCorExtra = "", const char* prioridade = "")
{
    pintura::Ambiente a;
    a.mudarCorExtra = QString::fromLatin1(mudarCorExtra);
    a.prioridadeExtra = QString::fromLatin1(prioridade);
    a.naoCompareceuAuto = QStringLiteral("S");
    a.fundoGrade = kGrade;
    a.textoGrade = kTextoGrade;
    a.fundoInfo = kInfo;
    a.hoje = kHoje;
    return a;
}

// One cell to paint and the look expected of it. When pintada is false the fundo is not compared,
// so such a case may leave it as an invalid QColor.
struct Caso {
    const char* nome;
    pintura::Linha linha;
    const char* campo;
    int coluna;
    Estado estado;
    pintura::Ambiente ambiente;
    bool pintada;
    QColor fundo, texto;
};

// Walks the layers by changing one thing at a time: the row, the column, the selection state or
// the settings. Each neighbouring pair of cases shows which layer wins.
TEST(RegMarcacaoPintura, camadasDaCelula)
{
    const pintura::Linha impar{.recNo = 1};
    const pintura::Linha par{.recNo = 2};
    const pintura::Linha extraDestaque{.recNo = 1, .extra = "1", .destaque = "S"};
    // "255" is a colour kept as decimal text, 0x0000FF, hence red. The confirmed state colours
    // only the patient's text green; the hour column shares the red background but keeps the
    // grid's text colour.
    const pintura::Linha confirmadaVermelha{.recNo = 2, .confirmado = "S", .cor = "255"};
    const pintura::Linha extra{.recNo = 3, .extra = "2"};
    // This one row gives three backgrounds, depending on the settings: pale yellow with neither
    // set, lime with both "S", and teal when only mudarCorExtra is "S".
    const pintura::Linha extraConfirmada{.recNo = 3, .extra = "1", .confirmado = "S"};
    // "32768" is 0x008000, the green expected as the text of the hour cell.
    const pintura::Linha triada{.recNo = 1, .triagem = 2, .corTriagem = "32768"};
    // A colour name doesn't parse as a number, so the row must look like a plain odd one instead
    // of turning red or failing.
    const pintura::Linha corEmTexto{.recNo = 1, .cor = "clRed"};
    const Caso casos[] = {
        {"extra em destaque: amarelo", extraDestaque, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kAmarelo, kPreto},
        {"extra em destaque, coluna 0", extraDestaque, "Contax", 0, Estado::Nenhum, ambiente(), true, kAmarelo, kPreto},
        {"extra em destaque, hora", extraDestaque, "HORA", 6, Estado::Focado, ambiente(), true, kAmarelo, kPreto},
        {"impar simples", impar, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kForm, kPreto},
        {"impar simples, coluna 0", impar, "Contax", 0, Estado::Nenhum, ambiente(), false, QColor(), kTextoGrade},
        {"impar selecionada, coluna 0", impar, "Contax", 0, Estado::Selecionado, ambiente(), true, kForm, kPreto},
        {"impar, simbolo", impar, "ESTADO", 1, Estado::Nenhum, ambiente(), true, kGrade, kVermelho},
        {"impar focada, simbolo", impar, "ESTADO", 1, Estado::Focado, ambiente(), true, kForm, kPreto},
        {"par, simbolo K", pintura::Linha{.recNo = 2, .tipo = "K"}, "ESTADO", 1, Estado::Nenhum, ambiente(), true, kGrade,
         kRoxo},
        {"par simples", par, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kGrade, kTextoGrade},
        {"confirmada vermelha, paciente", confirmadaVermelha, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kVermelho,
         kVerde},
        {"confirmada vermelha, hora", confirmadaVermelha, "HORA", 6, Estado::Nenhum, ambiente(), true, kVermelho,
         kTextoGrade},
        {"extra Vermelho", extra, "PACIENTE", 10, Estado::Nenhum, ambiente("Vermelho"), true, kVermelho, kPreto},
        {"extra S", extra, "PACIENTE", 10, Estado::Nenhum, ambiente("S"), true, kInfo, kPreto},
        {"extra confirmada", extraConfirmada, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kAmareloClaro, kVerde},
        {"extra confirmada, prioridade", extraConfirmada, "PACIENTE", 10, Estado::Nenhum, ambiente("S", "S"), true, kLima,
         kVerde},
        {"extra confirmada, sem prioridade", extraConfirmada, "PACIENTE", 10, Estado::Nenhum, ambiente("S"), true, kTeal,
         kVerde},
        {"triagem na hora", triada, "HORA", 6, Estado::Nenhum, ambiente(), true, kTeal, kVerde},
        {"cor que nao e numero", corEmTexto, "PACIENTE", 10, Estado::Nenhum, ambiente(), true, kForm, kPreto},
    };
    for (const Caso& c : casos) {
        const pintura::Celula r = pintura::Pinta(c.linha, QString::fromLatin1(c.campo), c.coluna, c.estado, c.ambiente);
        EXPECT_EQ(r.pintada, c.pintada) << c.nome;
        // An unpainted cell promises no background, only its text colour.
        if (c.pintada) {
            EXPECT_EQ(r.fundo, c.fundo) << c.nome;
        }
        EXPECT_EQ(r.texto, c.texto) << c.nome;
        // The bold flag is an optional, so this checks that it is empty, not that it holds false.
        // No case here sets devoCobrarMarc, and without it the painter has no opinion about bold.
        EXPECT_FALSE(r.negrito) << c.nome;
    }
}

// Figure 0 replaces the state only when four things hold together: state 1 or 5, a day before
// today, a patient who isn't blank and the automatic setting at "S". Each later case breaks one of
// them and gets its own state number back.
TEST(RegMarcacaoPintura, figuraDoEstado)
{
    const struct {
        int status;
        QDate data;
        const char* paciente;
        const char* naoCompareceuAuto;
        int figura;
    } casos[] = {
        {5, kHoje.addDays(-1), "ANA", "S", 0},   // yesterday, never attended
        {1, kHoje.addDays(-1), "ANA", "S", 0},
        {5, kHoje.addDays(-1), " ", "S", 5},     // no patient: its own state
        {5, kHoje, "ANA", "S", 5},               // today
        {3, kHoje.addDays(-1), "ANA", "S", 3},
        {5, kHoje.addDays(-1), "ANA", "N", 5},
    };
    for (const auto& c : casos) {
        pintura::Ambiente a = ambiente();
        a.naoCompareceuAuto = QString::fromLatin1(c.naoCompareceuAuto);
        const pintura::Linha l{.status = c.status, .data = c.data, .paciente = QString::fromLatin1(c.paciente)};
        EXPECT_EQ(pintura::Pinta(l, "STATUS", 2, Estado::Nenhum, a).figura, c.figura) << c.status << c.paciente;
        // Outside the STATUS column there is no figure, whatever the row holds, and -1 says so.
        EXPECT_EQ(pintura::Pinta(l, "PACIENTE", 10, Estado::Nenhum, a).figura, -1);
    }
}

// With charging on, the flag always holds a value here: true for an ordinary row, false for a
// revision. Comparing with a filled optional keeps that false apart from the empty flag of the
// first test.
TEST(RegMarcacaoPintura, negritoSoQuandoCobraENaoERevisao)
{
    pintura::Ambiente a = ambiente();
    a.devoCobrarMarc = QStringLiteral("S");
    pintura::Linha l{.recNo = 1};
    EXPECT_EQ(pintura::Pinta(l, "PACIENTE", 10, Estado::Nenhum, a).negrito, std::optional<bool>(true));
    // Only this field changes between the two calls, so the change of weight comes from it alone.
    l.revisao = true;
    EXPECT_EQ(pintura::Pinta(l, "PACIENTE", 10, Estado::Nenhum, a).negrito, std::optional<bool>(false));
}

}  // namespace
}  // namespace regmarcacaopinturatest
