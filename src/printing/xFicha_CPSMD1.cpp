/*
 * Builds the label from a table of rows, making a plain caption and a bold value label for each
 * entry and registering the value label in campos under its field name. PreencheImpresso later
 * puts the attendance and patient texts in by those same names, so a name changed in the table
 * must change there too. A separate function tells whether the current company is the one this
 * layout is meant for.
 */
#include "printing/xFicha_CPSMD1.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "printing/xFicha_CPSMD.h"

namespace {
namespace WS_UNIDADE {

// The height of 5.5 stays under the row step of 6 used by the constructor, so neighbouring rows do
// not overlap.
report::Label* courier(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, bool negrito)
{
    auto* l = b->add<report::Label>(QRectF(x, y, w, 5.5), texto);
    l->font = report::font(QStringLiteral("Courier New"), 12, negrito ? report::Bold : 0);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

bool EtiquetaGrandeModelo1DaInstalacao()
{
    const QString cnpj = ParametroFicha("CnpjInstalacaoEtiquetaGrande").trimmed();
    // Without a configured CNPJ or a current company row the answer is false. The comparison below
    // drops only the outer blanks, so punctuation must agree on both sides.
    if (cnpj.isEmpty() || !Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return false;
    return Dados->Empresas->field(QStringLiteral("CNPJ")).asString().trimmed() == cnpj;
}

TFicha_CPSMD1::TFicha_CPSMD1() : TImpressoAtendimento(QStringLiteral("Etiqueta Grande Modelo II"), QString(), false)
{
    page.margins.top = 25;
    page.margins.bottom = 11;
    page.margins.left = 15;
    page.margins.right = 6;
    // Nine rows at a step of 6 put the last one at 48, ending at 53.5, inside the 66 of the band.
    report::Band* bloco = addBand(report::BandType::Title, 66);
    bloco->name = QStringLiteral("Bloco");
    // largura is the caption's width and also the offset of the value: "Atendimento:" at 75 with
    // width 29 puts its value at 104, ending at 126, before "Prontuário:" at 128.
    struct Campo {
        const char* rotulo;
        qreal x, largura, larguraValor;
        const char* nome;
    };
    const std::vector<std::vector<Campo>> linhas{
        {{"Data:", 0, 14, 28, "A_DATAFAT"}, {"Hora:", 44, 14, 14, "A_HORA"}, {"Atendimento:", 75, 29, 22, "CODIGOCPS"},
         {"Prontuário:", 128, 27, 22, "CODIGOPAC"}},
        {{"Nome:", 0, 14, 110, "A_NOME"}, {"Pront. Antigo:", 128, 33, 20, "PRONTUARIO"}},
        {{"Nasc:", 0, 14, 28, "NASC"}, {"Idade:", 44, 16, 24, "IDADE"}, {"Sexo:", 90, 14, 8, "SEXO"}, {"Raça:", 115, 14, 40, "COR"}},
        {{"Mãe.:", 0, 14, 160, "MAE"}},
        {{"End.:", 0, 14, 170, "ENDERECO"}},
        {{"Tel.:", 0, 14, 60, "TELEFONE"}},
        {{"Responsável:", 0, 29, 120, "SEGURADO"}},
        {{"RG:", 0, 9, 50, "IDENTIDADE"}, {"CNS:", 70, 11, 60, "CARTAO"}},
        {{"Profissional:", 0, 31, 70, "MEDICO"}, {"Atendente:", 105, 25, 60, "ATENDENTE"}},
    };
    qreal y = 0;
    for (const auto& linha : linhas) {
        for (const Campo& c : linha) {
            // Captions carry accents and are decoded as UTF-8; the field names are plain ASCII
            // keys.
            WS_UNIDADE::courier(bloco, c.x, y, c.largura, QString::fromUtf8(c.rotulo), false);
            campos.valores.insert(QString::fromLatin1(c.nome), WS_UNIDADE::courier(bloco, c.x + c.largura, y, c.larguraValor, {}, true));
        }
        y += 6;
    }
}

void TFicha_CPSMD1::PreencheImpresso(const DadosFicha& d)
{
    for (const char* c : {"A_DATAFAT", "A_HORA", "CODIGOCPS", "CODIGOPAC"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    for (const char* c : {"A_NOME", "PRONTUARIO", "NASC", "SEXO", "COR", "MAE", "TELEFONE", "SEGURADO", "IDENTIDADE", "CARTAO"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    // The age is worked out against the attendance date, not today's, so a reprint shows the same
    // age. A null birth date prints as "0 anos".
    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    campos.poe(QStringLiteral("IDADE"),
               QString::number(nasc.isNull() ? 0 : IdadeAnos(d.dataCps("A_DATAFAT"), nasc.toDate())) + QStringLiteral(" anos"));
    campos.poe(QStringLiteral("ENDERECO"), TFicha_CPSMD::Endereco(d.pac("ENDERECO"), d.pac("NUMERO"), d.pac("BAIRRO"),
                                                                  d.pac("COMPLEMENTO"), d.pac("CIDADE"), d.pac("UF"), true));
    // The responsible professional read by key: the shared professionals stay as they are.
    campos.poe(QStringLiteral("MEDICO"), LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP"))).nome);
    // The attendant is whoever is on the current Vendedor row; with no such row the value is
    // cleared.
    campos.poe(QStringLiteral("ATENDENTE"), Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                                ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                                                : QString());
}
