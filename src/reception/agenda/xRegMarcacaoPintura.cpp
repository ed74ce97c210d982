/*
 * Turns one appointment row, a column and a draw state into a Celula, without touching a painter
 * or any shared state. Pinta starts from the grid's text colour and lets the numbered layers
 * overwrite background and text in turn, so their order decides which one wins. CorDoNumero reads
 * the colours stored as text, and its empty result makes a layer use another colour or do nothing.
 * Linha::revisao must be filled before Pinta is called whenever PrecisaRevisao holds.
 */
#include "reception/agenda/xRegMarcacaoPintura.h"
#include "data/xCores.h"

namespace pintura {

namespace {

// Windows colour values ($BBGGRR) of the layers.
QColor bgr(unsigned v) { return CorBGR(v); }
const QColor kForm = bgr(0xFDF4EE);
const QColor kAmareloClaro = bgr(0xD5FFFF);
const QColor kTeal = bgr(0x808040);
const QColor kLima = bgr(0x00FF00);
const QColor kAmarelo = bgr(0x00FFFF);
const QColor kVermelho = bgr(0x0000FF);
const QColor kAzul = bgr(0xFF0000);
const QColor kRoxo = bgr(0x800080);
const QColor kVerde = bgr(0x008000);
const QColor kPreto = bgr(0x000000);

bool eExtra(const Linha& l) { return l.extra == QLatin1String("1") || l.extra == QLatin1String("2"); }

QColor corDoTipo(const Linha& l)
{
    if (l.tipo == QLatin1String("K"))
        return kRoxo;
    if (l.tipo == QLatin1String("J"))
        return kAzul;
    return kVermelho;
}

}  // namespace

std::optional<QColor> CorDoNumero(const QString& texto)
{
    bool numero = false;
    const qlonglong v = texto.trimmed().toLongLong(&numero);
    // Zero is accepted and gives black, while blank text fails the conversion and means no colour.
    // For "255" the value is 0x0000FF, with blue and green at zero, so the result is red.
    if (!numero || v < 0)
        return std::nullopt;
    return bgr(unsigned(v));
}

Celula Pinta(const Linha& l, const QString& campo, int coluna, Estado estado, const Ambiente& a)
{
    Celula c;
    c.texto = a.textoGrade;
    const auto pinta = [&c](const QColor& fundo, const QColor& texto) {
        c.pintada = true;
        c.fundo = fundo;
        c.texto = texto;
    };
    const bool par = l.recNo % 2 == 0;
    const bool extra = eExtra(l);
    const bool destaque = l.destaque == QLatin1String("S");
    const std::optional<QColor> corDaLinha = CorDoNumero(l.cor);
    if (PrecisaRevisao(a))
        c.negrito = !l.revisao;

    // 1. The row band.
    const QColor textoColuna1 = extra ? kPreto : corDoTipo(l);
    if (par) {
        pinta(a.fundoGrade, coluna == 1 ? textoColuna1 : extra ? kPreto : a.textoGrade);
    } else if (coluna == 1) {
        pinta(a.fundoGrade, textoColuna1);
        if (estado == Estado::Focado)
            pinta(destaque ? kAmarelo : kForm, kPreto);
    } else if (coluna >= 2 || estado != Estado::Nenhum) {
        // On an odd row, column 0 with no state stays unpainted here, and the grid's own painting
        // shows unless a later layer covers it.
        pinta(destaque ? kAmarelo : kForm, kPreto);
    }
    // 2. Extra rows.
    if (extra)
        pinta(a.mudarCorExtra == QLatin1String("Vermelho") ? kVermelho : a.fundoInfo, kPreto);
    // 3. Highlight.
    if (destaque)
        pinta(kAmarelo, kPreto);
    // 4. The risk class, on the time.
    if (campo == QLatin1String("HORA") && l.triagem > 0) {
        if (const auto cor = CorDoNumero(l.corTriagem))
            c.texto = *cor;
        // When the risk class has no valid colour, the text colour left by the layers above is
        // kept.
        pinta(par ? a.fundoInfo : kTeal, c.texto);
    }
    // 5. The confirmed patient.
    if (campo == QLatin1String("PACIENTE") && l.confirmado == QLatin1String("S")) {
        c.texto = kVerde;
        QColor fundo;
        if (extra) {
            if (par)
                fundo = a.fundoInfo;
            else if (a.mudarCorExtra != QLatin1String("S"))
                fundo = kAmareloClaro;
            else if (a.prioridadeExtra == QLatin1String("S"))
                fundo = kLima;
            else
                fundo = corDaLinha.value_or(kTeal);
        } else {
            fundo = corDaLinha.value_or(par ? a.fundoGrade : kForm);
        }
        pinta(fundo, c.texto);
    }
    // 6. The row's own colour.
    if (corDaLinha)
        pinta(*corDaLinha, c.texto);
    // 7. The state's picture; a past booking never attended shows "Não Compareceu".
    if (campo == QLatin1String("STATUS")) {
        c.figura = l.status;
        // With hoje on the 10th, a booking of the 9th in status 1 gets picture 0, and one of the
        // 10th keeps picture 1.
        if (a.naoCompareceuAuto == QLatin1String("S") && l.data.isValid() && l.data < a.hoje &&
            (l.status == 1 || l.status == 5) && !l.paciente.trimmed().isEmpty())
            c.figura = 0;
    }
    return c;
}

}  // namespace pintura
