/*
 * Lays out the Rio de Janeiro requisition once and refills it for each request. Most values go
 * through named fields, created in the constructor and filled by Preenche() under the same names.
 * Values that must be composed, crossed, shortened or looked up have labels of their own.
 * Preenche() empties the form, reads the request by CODIGO, then the data of its attendance, and
 * finally the instructions from the forms folder. CODIGO has to be set before Prepara().
 */
#include "support/blood/xficha_hemoba_rio.h"

#include "consultation/fichas/xFicha_hemoba.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "support/blood/xTextosHemoterapia.h"

const char* const kArquivoInstrucoesHemorio = "hemorio_instrucoes.txt";

QString InstrucoesHemorioPadrao()
{
    return QStringLiteral("UNIDADES DE SAÚDE QUE REALIZAM PROVA DE COMPATIBILIDADE NO HEMORIO");
}

namespace {
namespace WS_UNIDADE {

// The order is the meaning: the text at index n belongs to modality code n + 1, so "Programada" is
// code 1 and the emergency is code 4. Moving an entry would cross the wrong line on the print.
const char* const kModalidades[] = {
    "Programada", " Rotina (a ser realizada dentro de 24 horas a partir do horário da solicitação)",
    "Urgente (a ser realizada dentro de 3 horas a partir do horário da solicitação)",
    "EMERGÊNCIA (o retardo na transfusão do ST ou CH pode acarretar risco para a vida do paciente)."};

}  // namespace WS_UNIDADE
}  // namespace

Tficha_hemoba_rio::Tficha_hemoba_rio()
{
    using report::px;
    title = QStringLiteral("REQUISIÇÃO NOMINAL DE HEMOCOMPONENTES");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    // The usable width in form pixels, the unit of the positions below. Widths written as w minus
    // x reach to the right margin.
    const qreal w = page.contentWidth() / px(1);
    report::Band* b = addBand(report::BandType::Detail, px(1000));
    b->name = QStringLiteral("DetailBand1");
    TextoHemoba(b, 0, 0, w, QStringLiteral("GOVERNO DO ESTADO DO RIO DE JANEIRO"), 8, report::Bold)->alignment =
        Qt::AlignHCenter;
    TextoHemoba(b, 0, 14, w, QStringLiteral("INSTITUTO ESTADUAL DE HEMATOLOGIA - HEMORIO"), 8, report::Bold)->alignment =
        Qt::AlignHCenter;
    TextoHemoba(b, 0, 32, w, QStringLiteral("REQUISIÇÃO NOMINAL DE HEMOCOMPONENTES"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    TextoHemoba(b, 0, 54, w, QStringLiteral("I - IDENTIFICAÇÃO DA INSTITUIÇÃO SOLICITANTE"), 8, report::Bold);
    campos.campo(b, 0, 68, 0, w, QString(), QStringLiteral("RAZAOSOCIAL"), true);
    // A plain label, because Preenche() builds this line from several columns behind one prefix.
    EnderecoInstituicao = TextoHemoba(b, 0, 82, w, QString(), 7);
    EnderecoInstituicao->name = QStringLiteral("EnderecoInstituicao");
    campos.campo(b, 0, 96, 50, 200, QStringLiteral("Telefone:"), QStringLiteral("TELEFONE"));
    TextoHemoba(b, 260, 96, 200, QStringLiteral("Sigla no HEMORIO:"), 7);
    TextoHemoba(b, 0, 116, w, QStringLiteral("II - IDENTIFICAÇÃO DO PACIENTE"), 8, report::Bold);
    campos.campo(b, 0, 130, 40, w - 40, QStringLiteral("Nome:"), QStringLiteral("A_NOME"), true);
    campos.campo(b, 0, 144, 30, 90, QStringLiteral("Sexo:"), QStringLiteral("SEXO"));
    campos.campo(b, 130, 144, 30, 90, QStringLiteral("Peso:"), QStringLiteral("PESO"));
    campos.campo(b, 260, 144, 70, 100, QStringLiteral("Nascimento:"), QStringLiteral("NASC"));
    campos.campo(b, 440, 144, 50, w - 490, QStringLiteral("Matrícula:"), QStringLiteral("MATRICULA"));
    campos.campo(b, 0, 158, 130, 200, QStringLiteral("Município de Residência:"), QStringLiteral("CIDADE"));
    TextoHemoba(b, 340, 158, 80, QStringLiteral("Nacionalidade:"), 7);
    Nacionalidade = TextoHemoba(b, 420, 158, w - 420, QString(), 7, report::Bold);
    Nacionalidade->name = QStringLiteral("Nacionalidade");
    TextoHemoba(b, 0, 178, w, QStringLiteral("III - INFORMAÇÕES SOBRE A TRANSFUSÃO"), 8, report::Bold);
    TextoHemoba(b, 0, 192, w, QStringLiteral("1- TIPO DE TRANSFUSÃO"), 7, report::Bold);
    // The lines stand at 206, 220, 234 and 248 and the next row is fixed at 264, so there is room
    // for exactly these four. Their captions are set in Preenche(), with or without the cross.
    for (int i = 0; i < 4; ++i) {
        Modalidade[i] = TextoHemoba(b, 0, 206 + i * 14, w, QString(), 7);
        Modalidade[i]->name = QStringLiteral("Modalidade%1").arg(i + 1);
    }
    campos.campo(b, 0, 264, 100, 120, QStringLiteral("Reserva para o dia"), QStringLiteral("DATAPROGRAMADO"));
    campos.campo(b, 230, 264, 110, 40, QStringLiteral("GRUPO SANGÜÍNEO"), QStringLiteral("SANGUE"));
    campos.campo(b, 390, 264, 60, 40, QStringLiteral("FATOR RH"), QStringLiteral("FATORRH"));
    TextoHemoba(b, 0, 280, w,
                QStringLiteral("Autorizo a liberação do sangue sem a realização das provas de compatibilidade, assumindo "
                               "a responsabilidade pelo ato."),
                7)
        ->wordWrap = true;
    TextoHemoba(b, 0, 300, w, QStringLiteral("Assinatura e CRM legível:"), 7);
    TextoHemoba(b, 0, 320, 200, QStringLiteral("2 - DIAGNÓSTICO PRINCIPAL"), 7, report::Bold);
    Diagnostico = TextoHemoba(b, 200, 320, w - 200, QString(), 7);
    Diagnostico->name = QStringLiteral("Diagnostico");
    campos.campo(b, 0, 336, 160, w - 160, QStringLiteral("3- INDICAÇÃO DA TRANSFUSÃO"), QStringLiteral("INDICACAO_TRANSF"));
    TextoHemoba(b, 0, 356, 250, QStringLiteral("HEMOCOMPONENTE"), 7, report::Bold);
    TextoHemoba(b, 250, 356, 150, QStringLiteral("QUANTIDADE OU VOLUME"), 7, report::Bold);
    TextoHemoba(b, 400, 356, w - 400, QStringLiteral("DATA"), 7, report::Bold);
    // The position in this list also chooses the date column: the first product is paired with
    // DATAHORA1, the fourth with DATAHORA4. Reordering the products without the dates would print
    // a date beside the wrong product.
    const struct {
        const char* produto;
        const char* coluna;
    } produtos[] = {{"Concentrado de Hemácias", "CH_VOLUME"},
                    {"Plasma Fresco", "PF_VOLUME"},
                    {"Concentrado de Plaquetas", "CP_VOLUME"},
                    {"Crioprecipitado", "CPTDO_VOLUME"}};
    for (int i = 0; i < 4; ++i) {
        // The rows stand at 370, 384, 398 and 412, and the laboratory heading follows at 432.
        const qreal y = 370 + i * 14;
        TextoHemoba(b, 0, y, 250, QString::fromUtf8(produtos[i].produto), 7);
        campos.campo(b, 250, y, 0, 150, QString(), QString::fromLatin1(produtos[i].coluna));
        campos.campo(b, 400, y, 0, w - 400, QString(), QStringLiteral("DATAHORA%1").arg(i + 1));
    }
    TextoHemoba(b, 0, 432, w, QStringLiteral("DADOS LABORATORIAIS"), 7, report::Bold);
    // The caption and the column may differ in name: "TAP/PTT:" prints TTPA. Each entry takes 50
    // units for the caption and 60 for the value, 110 in all, so the positions must be at least
    // that far apart.
    const struct {
        qreal x;
        const char* legenda;
        const char* coluna;
    } lab[] = {{0, "Ht:", "HT"}, {110, "Plaquetas:", "PLAQUETAS"}, {240, "TAP/PTT:", "TTPA"}, {370, "Hb:", "HB"}};
    for (const auto& l : lab)
        campos.campo(b, l.x, 446, 50, 60, QString::fromUtf8(l.legenda), QString::fromLatin1(l.coluna));
    TextoHemoba(b, 480, 446, w - 480, QStringLiteral("Fibrinogênio:"), 7);
    campos.campo(b, 0, 466, 30, w - 30, QStringLiteral("OBS:"), QStringLiteral("OBSERVACAO_MODALIDADE"));
    campos.campo(b, 0, 490, 30, 90, QStringLiteral("Data"), QStringLiteral("DATA"));
    campos.campo(b, 130, 490, 30, 60, QStringLiteral("Hora"), QStringLiteral("HORA"));
    TextoHemoba(b, 240, 490, w - 240, QStringLiteral("Responsável"), 7);
    b->add<report::Shape>(QRectF(0, px(512), px(w), px(4)), report::ShapeType::HorizontalLine);
    // This text comes last in the band, so it can stretch with longer wording without running into
    // another control.
    Instrucoes = TextoHemoba(b, 0, 520, w, QString(), 7);
    Instrucoes->name = QStringLiteral("Instrucoes");
    Instrucoes->wordWrap = true;
    Instrucoes->autoStretch = true;
}

// Rendering is left to the helper, which gets the filling as a callback and learns from its result
// whether there is a request to print.
bool Tficha_hemoba_rio::Prepara()
{
    return RenderizaSePreencher([this] { return Preenche(); });
}

// Fills the form for CODIGO and returns false when there is no such request. Everything variable
// is reset before the query, since the window keeps this object and prints one request after
// another with it.
bool Tficha_hemoba_rio::Preenche()
{
    namespace x = WS_UNIDADE;
    campos.limpa();
    Diagnostico->caption.clear();
    EnderecoInstituicao->caption.clear();
    Nacionalidade->caption.clear();
    // All four modalities go back to the empty brackets first, otherwise the cross of the previous
    // request would stay beside the new one.
    for (int i = 0; i < 4; ++i)
        Modalidade[i]->caption = QStringLiteral("(   ) ") + QString::fromUtf8(x::kModalidades[i]);
    // A request whose attendance is missing from CPS1 gives no row because of the inner join, and
    // is treated as not existing.
    const QVariantMap h = LinhaFicha(QStringLiteral("SELECT H.* FROM HEMOCOMPONENTE H "
                                                    "INNER JOIN CPS1 C ON (C.CODIGOCPS = H.CODIGOCPS) WHERE H.CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), CODIGO}});
    if (h.isEmpty())
        return false;
    const DadosFicha d = LeDadosFicha(h.value(QStringLiteral("CODIGOCPS")).toInt());
    // The limit of 20 is passed on to keep the diagnosis short.
    Diagnostico->caption = DiagnosticoHemoba(h.value(QStringLiteral("CID_HEMO")).toString(), 20);
    // Text that is not a number converts to 0, so a null, blank or unknown modality falls outside
    // 1 to 4 and leaves every line uncrossed. The value "2" crosses index 1, the routine request.
    const int modalidade = h.value(QStringLiteral("MODALIDADE_TRANFU")).toString().trimmed().toInt();
    if (modalidade >= 1 && modalidade <= 4)
        Modalidade[modalidade - 1]->caption = QStringLiteral("(  X ) ") + QString::fromUtf8(x::kModalidades[modalidade - 1]);
    EnderecoInstituicao->caption = QStringLiteral("Endereço:") + d.emp("ENDERECO") + QLatin1Char(' ') + d.emp("BAIRRO") +
                                   QLatin1Char(' ') + d.emp("CIDADE") + QLatin1Char(' ') + d.emp("UF");
    // The patient's record holds a code, and the printed name comes from NACIONALIDADE. A blank or
    // non-numeric code fails the conversion, the query is skipped and the label stays empty; a
    // code not in the table also prints as blank.
    const QString codigoNacionalidade = d.pac("NACIONALIDADE").trimmed();
    bool numero = false;
    const int nacionalidade = codigoNacionalidade.toInt(&numero);
    if (numero)
        Nacionalidade->caption = ValorFicha(LinhaFicha(QStringLiteral("SELECT CODIGO, NOME FROM NACIONALIDADE "
                                                                      "WHERE CODIGO=:CODIGO"),
                                                       {{QStringLiteral("CODIGO"), nacionalidade}})
                                                .value(QStringLiteral("NOME")));
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    campos.poe(QStringLiteral("TELEFONE"), d.emp("TELEFONE"));
    // These come from the patient's record, and the column name doubles as the field name on the
    // form. A new entry therefore needs a field of the same name in the constructor.
    for (const char* c : {"A_NOME", "SEXO", "NASC", "CIDADE", "SANGUE", "FATORRH"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    campos.poe(QStringLiteral("MATRICULA"), d.cps("MATRICULA"));
    // These come from the request itself, including the weight, so the form shows what was
    // recorded with this request. Here too the name must match both the column and the field.
    for (const char* c : {"PESO", "DATAPROGRAMADO", "INDICACAO_TRANSF", "CH_VOLUME", "PF_VOLUME", "CP_VOLUME",
                          "CPTDO_VOLUME", "HT", "PLAQUETAS", "TTPA", "HB", "OBSERVACAO_MODALIDADE", "DATA", "HORA"})
        campos.poe(QString::fromLatin1(c), ValorFicha(h.value(QString::fromLatin1(c))));
    // The columns are numbered from 1, unlike the product list, which is indexed from 0. A null
    // date prints as blank; in the format MM is the month, mm the minutes, and the hour runs to
    // 23.
    for (int i = 1; i <= 4; ++i) {
        const QVariant v = h.value(QStringLiteral("DATAHORA%1").arg(i));
        campos.poe(QStringLiteral("DATAHORA%1").arg(i),
                   v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    }
    // Reached only for an existing request, so a failed search leaves the instructions as they
    // were; the caller gets false in that case.
    Instrucoes->caption = TextoFormularioHemoterapia(QString::fromLatin1(kArquivoInstrucoesHemorio), InstrucoesHemorioPadrao());
    return true;
}
