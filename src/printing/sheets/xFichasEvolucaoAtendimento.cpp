/*
 * Lays out attendance sheets that are partly printed and partly left blank for handwriting: a
 * patient block on top, then a body of tick rows, ruled areas or a ruled table. The constructors
 * build the bands and register each patient field under a text key; PreencheImpresso later puts
 * values from DadosFicha into those keys, so a key must be spelled the same in both places. The
 * helpers in the inner namespace are shared between forms. Two switches read through SimFicha
 * change the result: one blanks address, birthplace and telephone, the other sets the preview
 * size.
 */
#include "printing/sheets/xFichasEvolucaoAtendimento.h"

#include "data/xJanelaPrincipal.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Narrow string with accented letters, so it has to be decoded with fromUtf8 where it is used;
// fromLatin1, which serves here for the plain ASCII keys, would garble the accents.
const char* const kTituloDRAZ = "Ficha de Evolução Médica";

// The patient block of the emergency sheets.
void blocoPacienteZUNTA(CamposFicha& c, report::Band* b, qreal w)
{
    // The box is 82 high and its last row starts at 68, inside the 86 the caller gives the band;
    // another row needs both enlarged.
    CaixaFicha(b, 0, 0, w, 82, QStringLiteral(" Paciente "));
    // Each row holds x, y, caption width, value width, caption and key. Values measured from w
    // follow the page width: the address starts at 180, has a caption of 50 and a value of w -
    // 240, and so ends at w - 10.
    const CamposFicha::Linha l[] = {{6, 12, 35, 300, "Nome:", "NOME"},          {w - 200, 12, 50, 90, "Registro:", "CODIGOPAC"},
             {6, 26, 55, 100, "Identidade:", "IDENTIDADE"}, {180, 26, 30, 100, "CPF:", "A_CPF"},
             {320, 26, 30, 120, "CNS:", "MATRICULA"},    {6, 40, 55, 120, "Profissão:", "TRABALHO"},
             {200, 40, 30, 70, "Nasc:", "NASC"},         {300, 40, 35, 60, "Idade:", "IDADE"},
             {400, 40, 65, 120, "Naturalidade:", "NATURALIDADE"}, {6, 54, 50, 100, "Telefone:", "TELEFONE"},
             {180, 54, 50, w - 240, "Endereço:", "ENDERECO"}, {6, 68, 55, 250, "Convênio:", "CONVENIO"}};
    c.campos(b, l);
}

// Fills the keys laid out by blocoPacienteZUNTA. The blanking at the end has to stay last, because
// it overwrites values put in by the earlier lines.
void preenchePacienteZUNTA(CamposFicha& c, const DadosFicha& d)
{
    c.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    c.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    c.poe(QStringLiteral("MATRICULA"), d.cps("MATRICULA"));
    // These keys are also the column names, so one loop serves; the other fields need a different
    // source, name or a computed value.
    for (const char* x : {"IDENTIDADE", "A_CPF", "TRABALHO", "NASC", "NATURALIDADE", "TELEFONE"})
        c.poe(QString::fromLatin1(x), d.pac(x));
    c.poe(QStringLiteral("IDADE"), IdadeAnosFicha(d, true));
    c.poe(QStringLiteral("ENDERECO"), EnderecoImpresso(d));
    // A_NOME is read from the plan's data here, not from the attendance as for NOME above: same
    // column name, different value.
    c.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    // The installations that keep the address apart print none of it.
    if (SimFicha("fatendEndTel"))
        for (const char* x : {"ENDERECO", "NATURALIDADE", "TELEFONE"})
            c.poe(QString::fromLatin1(x), QString());
}

// Draws a table heading and the writing lines below it. Each title carries its share of the width
// w, so the shares of one table should add up to 1, as in 0.14 + 0.43 + 0.43. Only the headings
// are framed; no vertical rules run down the columns.
void colunas(report::Band* b, qreal w, const QList<std::pair<QString, qreal>>& titulos, qreal altura)
{
    using report::px;
    qreal x = 0;
    for (const auto& [t, f] : titulos) {
        auto* l = TextoFicha(b, x, 0, w * f, t, 8, report::Bold);
        l->alignment = Qt::AlignHCenter;
        l->frame.setAll(true);
        x += w * f;
    }
    // `altura` limits y, while the rule is drawn 16 lower, so the last one can pass it. With 740
    // the last y is 736 and its rule lies at 752, which is why the band needs to be taller (760
    // there).
    for (qreal y = 16; y < altura; y += 18)
        b->add<report::Shape>(QRectF(0, px(y + 16), px(w), px(2)), report::ShapeType::HorizontalLine);
}

}  // namespace WS_UNIDADE
}  // namespace

// The match is exact and case-sensitive; another value gives an empty string, which
// TFicha_CPSDRAZ3 replaces with its default title.
QString TituloEvolucaoDRAZ(const QString& tipo)
{
    if (tipo == QLatin1String("M"))
        return QStringLiteral("Ficha de Evolução Médica");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("Ficha de Evolução da Enfermagem");
    return {};
}

// Delegates first, so the patient band already exists when the body band is added below it.
TFicha_EmergZUNTA::TFicha_EmergZUNTA() : TFicha_EmergZUNTA(QStringLiteral("Ficha de Emergência"), QStringLiteral("Ficha_EmergZUNTA"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* corpo = banda(640, "Corpo");
    GradeFicha g;
    // Each call returns the y at which the next block continues, so the blocks are chained through
    // y, and inserting or resizing one moves those after it.
    qreal y = g.linha(corpo, 0, 0, 70, 95, QStringLiteral("Cor:"),
                      {QStringLiteral("Branca"), QStringLiteral("Preta"), QStringLiteral("Parda"), QStringLiteral("Indígena"),
                       QStringLiteral("Amarela (Asiática)")});
    y = g.linha(corpo, 0, y, 70, 95, QStringLiteral("Escolaridade:"),
                {QStringLiteral("Nenhuma"), QStringLiteral("Fundamental"), QStringLiteral("Médio"),
                 QStringLiteral("Superior Incompleto"), QStringLiteral("Superior Completo")});
    y = g.linha(corpo, 0, y, 70, 80, QStringLiteral("Atendimento:"),
                {QStringLiteral("Clínico"), QStringLiteral("Cirurgião"), QStringLiteral("Pediatra"),
                 QStringLiteral("Ortopedista"), QStringLiteral("Obstetra"), QStringLiteral("Outros")});
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Queixa Principal / História"), 5);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Exame Físico"), 5);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Hipótese Diagnóstica / CID"), 2);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Conduta / Prescrição"), 6);
    // The signature rule is 260 wide and starts at w / 2 - 130, which centres it; the caption uses
    // the same x and width to stay under it.
    corpo->add<report::Shape>(QRectF(report::px(w / 2 - 130), report::px(y + 36), report::px(260), report::px(2)),
                              report::ShapeType::HorizontalLine);
    TextoFicha(corpo, w / 2 - 130, y + 40, 260, QStringLiteral("Médico / CRM"))->alignment = Qt::AlignHCenter;
}

// Builds the patient block alone, without a body, so that a derived form such as TFicha_CPSDRAZ1
// can add its own.
TFicha_EmergZUNTA::TFicha_EmergZUNTA(const QString& titulo, const QString& identificador)
    : TImpressoAtendimento(titulo, identificador)
{
    WS_UNIDADE::blocoPacienteZUNTA(campos, banda(86, "Paciente"), largura());
}

void TFicha_EmergZUNTA::PreencheImpresso(const DadosFicha& d)
{
    WS_UNIDADE::preenchePacienteZUNTA(campos, d);
}

// Carries only the patient's name above the table, so PreencheImpresso has a single key to fill.
TFicha_EmergZUNTA2::TFicha_EmergZUNTA2()
    : TImpressoAtendimento(QStringLiteral("EVOLUÇÃO MÉDICA"), QStringLiteral("Ficha_EmergZUNTA2"))
{
    const qreal w = largura();
    report::Band* pac = banda(24, "Paciente");
    campos.campo(pac, 0, 4, 35, 400, QStringLiteral("Nome:"), QStringLiteral("NOME"));
    report::Band* corpo = banda(760, "Corpo");
    WS_UNIDADE::colunas(corpo, w,
                        {{QStringLiteral("HORÁRIO"), 0.14}, {QStringLiteral("PRESCRIÇÃO MÉDICA"), 0.43},
                         {QStringLiteral("EVOLUÇÃO ENFERMAGEM"), 0.43}},
                        740);
}

void TFicha_EmergZUNTA2::PreencheImpresso(const DadosFicha& d)
{
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
}

TFicha_CPSDRAZ1::TFicha_CPSDRAZ1()
    : TFicha_EmergZUNTA(QStringLiteral("Ficha de Evolução de Enfermagem"), QStringLiteral("Ficha_CPSDRAZ1"))
{
    report::Band* corpo = banda(640, "Corpo");
    AreaManuscritaFicha(corpo, 0, largura(), QStringLiteral("Evolução"), 36);
}

// With the switch off it returns a default QSize, which Qt treats as invalid, instead of the main
// window's size.
QSize TFicha_CPSDRAZ1::TamanhoPrevia()
{
    return SimFicha("PaginaTamanhoTela") ? JanelaPrincipal().Tamanho() : QSize();
}

// The base call is needed to fill the patient block, which this form inherits from
// TFicha_EmergZUNTA.
void TFicha_CPSDRAZ1::PreencheImpresso(const DadosFicha& d)
{
    TFicha_EmergZUNTA::PreencheImpresso(d);
    previewSize = TamanhoPrevia();
}

TFicha_CPSDRAZ3::TFicha_CPSDRAZ3() : TFicha_CPSDRAZ3(false) {}

// One layout serves two forms: `continuacao` selects the identifier and the body, a four-column
// table when true or a free writing area when false, while the patient band is the same.
TFicha_CPSDRAZ3::TFicha_CPSDRAZ3(bool continuacao)
    : TImpressoAtendimento(QString::fromUtf8(WS_UNIDADE::kTituloDRAZ),
                           continuacao ? QStringLiteral("Ficha_CPSDRAZ4") : QStringLiteral("Ficha_CPSDRAZ3")),
      continuacao_(continuacao)
{
    const qreal w = largura();
    report::Band* pac = banda(112, "Paciente");
    CaixaFicha(pac, 0, 0, w, 54, QStringLiteral(" Paciente "));
    // Rows at y 12 to 40 fall in the patient box (0 to 54), rows at 70 and 86 in the plan box
    // drawn below (58 to 104). PRONTANTIGO has no caption here because its text brings its own
    // when filled, so nothing is printed when there is no old number.
    const CamposFicha::Linha l[] = {{6, 12, 35, 300, "Nome:", "NOME"},           {w - 200, 12, 55, 90, "Prontuário:", "CODIGOPAC"},
             {6, 26, 30, 70, "Nasc:", "NASC"},            {120, 26, 35, 60, "Idade:", "IDADE"},
             {200, 26, 50, 90, "Mat/CNS:", "MATCNS"},     {320, 26, 0, 200, "", "PRONTANTIGO"},
             {6, 40, 50, 280, "Endereço:", "ENDERECO"},   {340, 40, 50, 90, "Telefone:", "TELEFONE"},
             {440, 40, 60, 100, "Naturalidade:", "NATURALIDADE"},
             {6, 70, 55, 160, "Convênio:", "CONVENIO"},   {230, 70, 35, 40, "Tipo:", "TIPOATEND"},
             {290, 70, 35, 90, "Guia:", "GUIA"},          {400, 70, 60, 90, "Autorização:", "AUTORIZA"},
             {6, 86, 50, 70, "Validade:", "VALIDADE"},    {140, 86, 70, 70, "Últ. Pagto:", "ULTPAGTO"},
             {300, 86, 100, 100, "Cod. Credenciamento:", "CODCRED"}};
    campos.campos(pac, l);
    CaixaFicha(pac, 0, 58, w, 46, QStringLiteral(" Convênio "));
    report::Band* corpo = banda(720, "Corpo");
    if (continuacao)
        WS_UNIDADE::colunas(corpo, w,
                            {{QStringLiteral("Data"), 0.12}, {QStringLiteral("Hora"), 0.1},
                             {QStringLiteral("MEDICAÇÃO - TRATAMENTO - OBSERVAÇÃO"), 0.63}, {QStringLiteral("RÚBRICA"), 0.15}},
                            700);
    else
        AreaManuscritaFicha(corpo, 0, w, QStringLiteral("Evolução"), 40);
}

// Puts in the whole set of patient values first and then blanks what must not appear; reversing
// that order would bring the hidden values back.
void TFicha_CPSDRAZ3::PreencheImpresso(const DadosFicha& d)
{
    // The constructors receive no Tipo, so the title is settled here, and both the report title
    // and the heading caption are set to keep them equal.
    const QString titulo = TituloEvolucaoDRAZ(Tipo);
    title = titulo.isEmpty() ? QString::fromUtf8(WS_UNIDADE::kTituloDRAZ) : titulo;
    cabecalho.titulo->caption = title;
    for (const auto& [k, v] : ValoresPacienteFicha(d, true).asKeyValueRange())
        campos.poe(k, v);
    const QString antigo = d.pac("PRONTUARIO").trimmed();
    campos.poe(QStringLiteral("PRONTANTIGO"), antigo.isEmpty() ? QString() : QStringLiteral("Prontuário Antigo: ") + antigo);
    // The plan's switches: "1" hides the guide, the card's validity and the last payment.
    for (const auto& [coluna, campo] : {std::pair{"MOSTRAGUIA", "GUIA"}, std::pair{"MOSTRAVALIDADE", "VALIDADE"},
                                       std::pair{"MOSTRAULTPAGTO", "ULTPAGTO"}})
        if (d.conv(coluna) == QLatin1String("1"))
            campos.poe(QString::fromLatin1(campo), QString());
    if (SimFicha("fatendEndTel"))
        for (const char* x : {"ENDERECO", "NATURALIDADE", "TELEFONE"})
            campos.poe(QString::fromLatin1(x), QString());
    (void)continuacao_;
}
