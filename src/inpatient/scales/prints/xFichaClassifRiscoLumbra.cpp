/*
 * Builds and fills a two-page classification sheet, front and back, as two separate reports. The
 * front's constructor creates the bands once and registers each fillable label and memo under a
 * name; Prepara later gathers values under the same names, copies them across and renders. The
 * questionnaire blocks are composed by a static function that receives the answer lookup as a
 * parameter, so it does not touch the database itself. The caller sets the attendance number on
 * each report, and date, hour and nurse on the front, before calling Prepara.
 */
#include "inpatient/scales/prints/xFichaClassifRiscoLumbra.h"

#include "core/xParametros.h"
#include "printing/xCabecalhoInstituicao.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Gives exactly the requested number of characters: longer text loses its end, shorter text is
// padded with spaces. The columns line up only because the block memos use the fixed-width Courier
// New.
QString larguraLumbra(const QString& texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// The blocks in print order: name and caption.
const std::pair<const char*, const char*> blocos[] = {
    {"SINAIS", "Dados Vitais:"},          {"QUEIXA", "Queixa Principal:"},    {"OBSERVACAO", "Observação Objetiva:"},
    {"MEDICACAO", "Medicação em Uso:"},   {"ALERGIA", "Alergia:"},            {"DOR", "Escala da Dor (BROG):"},
    {"GLASGOW", "Escala de GLASGOW"},
};

// Print order, three fields to a row. The 19 entries take seven rows of 18 px, which fit the 130
// px band; a 22nd entry would start an eighth row at 126 px and overrun it.
const struct {
    // Read as UTF-8, so accents are allowed.
    const char* rotulo;
    // Key into Campos and into the values Prepara collects; a name missing there prints a blank
    // field. Read as Latin-1, so keep it plain ASCII.
    const char* nome;
} camposLumbra[] = {
    {"Nome:", "NOME"},           {"Código:", "CODIGO"},         {"Nasc.:", "NASC"},
    {"Idade:", "IDADE"},         {"Identidade:", "IDENTIDADE"}, {"Prontuário:", "PRONTUARIO"},
    {"Pai:", "PAI"},             {"Mãe:", "MAE"},               {"Naturalidade:", "NATURALIDADE"},
    {"Sexo:", "SEXO"},           {"Telefone:", "TELEFONE"},     {"Celular:", "CELULAR"},
    {"Endereço:", "ENDERECO"},   {"Responsável:", "RESPONSAVEL"}, {"CNS:", "CNS"},
    {"Atendimento:", "CPS"},     {"Profissional:", "PROFISSIONAL"}, {"Especialidade:", "ESPECIALIDADE"},
    {"USUÁRIO:", "USUARIO"},
};

}  // namespace WS_UNIDADE
}  // namespace

// Always 40 characters, so the second piece of a line starts at column 40 and the third at 80. An
// answer longer than 20 characters is cut.
QString TFichaClassifRiscoLumbra::PecaSinais(const QString& rotulo, const QString& resposta)
{
    return WS_UNIDADE::larguraLumbra(rotulo, 20) +
           WS_UNIDADE::larguraLumbra(resposta, 20);
}

// Both namings must fill the same block names, because Prepara looks the lines up by memo name and
// a missing block prints empty. Only the group and question texts passed to the lookup, and the
// vital signs shown, depend on the naming. The lookup is called once for each question.
QMap<QString, QStringList> TFichaClassifRiscoLumbra::Blocos(const Resposta& r, bool alternativo)
{
    namespace d = WS_UNIDADE;
    using L = QStringList;
    // The trim removes only the padding at the end of the line, since each line starts with a
    // label.
    const auto linha = [](const QStringList& pecas) { return pecas.join(QString()).trimmed(); };
    QMap<QString, QStringList> b;
    if (!alternativo) {
        const QString g = QStringLiteral("DADOS VITAIS");
        // Labels are printed even when their answers are empty, so the first line of this block is
        // never blank and its band keeps the tall height in Prepara.
        b.insert(QStringLiteral("SINAIS"),
                 {linha({PecaSinais(QStringLiteral("PA (mmHg):"), r(g, QStringLiteral("PA (mmHg)"))),
                         PecaSinais(QStringLiteral("FC (bpm):"), r(g, QStringLiteral("FC (bpm)"))),
                         PecaSinais(QStringLiteral("FR (ipm):"), r(g, QStringLiteral("FR (ipm)")))}),
                  linha({PecaSinais(QStringLiteral("TEMP (ºC):"), r(g, QStringLiteral("TEMP (ºC)"))),
                         PecaSinais(QStringLiteral("SatO2:"), r(g, QStringLiteral("SatO2"))),
                         PecaSinais(QStringLiteral("GLICEMIA (mg/dl):"), r(g, QStringLiteral("GLICEMIA (mg/dl)")))}),
                  linha({PecaSinais(QStringLiteral("DUM:"), r(g, QStringLiteral("DUM")))})});
        // An unanswered question still gives a list of one empty string, not an empty list;
        // Prepara checks for both.
        b.insert(QStringLiteral("QUEIXA"), L{r(QStringLiteral("QUEIXA PRINCIPAL"), QStringLiteral("QUEIXA PRINCIPAL"))});
        b.insert(QStringLiteral("OBSERVACAO"),
                 L{r(QStringLiteral("OBSERVAÇÃO OBJETIVA"), QStringLiteral("OBSERVAÇÃO OBJETIVA"))});
        b.insert(QStringLiteral("ALERGIA"), L{r(QStringLiteral("ALERGIA"), QStringLiteral("ALERGIA"))});
    } else {
        // The question names here are shorter than the printed labels: "PA (mmHg):" is printed but
        // "PA" is looked up. Complaint and allergy also share one group in this naming.
        const QString g = QStringLiteral("SINAIS VITAIS");
        b.insert(QStringLiteral("SINAIS"),
                 {linha({PecaSinais(QStringLiteral("PA (mmHg):"), r(g, QStringLiteral("PA"))),
                         PecaSinais(QStringLiteral("FC (bpm):"), r(g, QStringLiteral("FC"))),
                         PecaSinais(QStringLiteral("FR (ipm):"), r(g, QStringLiteral("FR")))}),
                  linha({PecaSinais(QStringLiteral("TEMP (ºC):"), r(g, QStringLiteral("TEMP"))),
                         PecaSinais(QStringLiteral("SPO2:"), r(g, QStringLiteral("SPO2")))}),
                  linha({PecaSinais(QStringLiteral("HTG:"), r(g, QStringLiteral("HGT"))),
                         PecaSinais(QStringLiteral("PESO:"), r(g, QStringLiteral("PESO")))}),
                  linha({PecaSinais(QStringLiteral("DUM:"), r(g, QStringLiteral("DUM")))})});
        b.insert(QStringLiteral("QUEIXA"), L{r(QStringLiteral("QUEIXA INICIAL E ALERGIA"), QStringLiteral("QUEIXA"))});
        b.insert(QStringLiteral("OBSERVACAO"), L{r(QStringLiteral("OBSERVAÇÃO"), QStringLiteral("OBS:"))});
        b.insert(QStringLiteral("ALERGIA"), L{r(QStringLiteral("QUEIXA INICIAL E ALERGIA"), QStringLiteral("ALERGIA"))});
    }
    // From here on the groups and questions are the same in both namings.
    b.insert(QStringLiteral("MEDICACAO"), L{r(QStringLiteral("MEDICAÇÕES EM USO"), QStringLiteral("MEDICAÇÕES EM USO"))});
    // The label is part of the 80 characters: it takes 21, which leaves 59 for the answer.
    b.insert(QStringLiteral("DOR"), L{d::larguraLumbra(QStringLiteral("ESCALA DA DOR (BROG):") +
                                                           r(QStringLiteral("ESCALA DA DOR (BROG)"),
                                                             QStringLiteral("ESCALA DA DOR (BROG)")),
                                                       80)});
    QStringList glasgow;
    // TOTAL is read as a stored answer like the other three; it is not added up here. Each item
    // becomes a line of its own.
    for (const char* q : {"ABERTURA OCULAR", "RESPOSTA MOTORA", "RESPOSTA VERBAL", "TOTAL"}) {
        const QString pergunta = QString::fromLatin1(q);
        glasgow << d::larguraLumbra(pergunta + QStringLiteral(":") + r(QStringLiteral("ESCALA DE GLASGOW"), pergunta),
                                    80);
    }
    b.insert(QStringLiteral("GLASGOW"), glasgow);
    return b;
}

// Only lays out the page; captions that depend on the attendance stay empty until Prepara. Widths
// derive from the page's content width, so the paper must be set before it is read.
TFichaClassifRiscoLumbra::TFichaClassifRiscoLumbra()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("FichaClassifRiscoLumbra");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* titulo = CabecalhoEscalas(*this, QStringLiteral("SETOR DE ACOLHIMENTO COM CLASSIFICAÇÃO DE RISCO"));
    // Makes room for the two lines placed under the institution's heading, the second of which
    // ends at 132 px.
    titulo->height += px(34);
    titulo->addLabel(QRectF(0, px(100), largura, px(14)), QStringLiteral("Ficha de Acolhimento com Classificação de risco"))
        ->alignment = Qt::AlignHCenter;
    Classificacao = titulo->addLabel(QRectF(0, px(116), largura, px(16)), QString());
    Classificacao->name = QStringLiteral("Classificacao");
    Classificacao->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    Classificacao->alignment = Qt::AlignHCenter;

    report::Band* dados = addBand(report::BandType::Detail, px(130));
    int n = 0;
    for (const auto& c : d::camposLumbra) {
        // The remainder gives the column and the integer division the row: the fifth field, n = 4,
        // lands in column 1, row 1, at a third of the width and 18 px down.
        const qreal cx = (n % 3) * largura / 3, cy = (n / 3) * px(18);
        dados->addLabel(QRectF(cx, cy, px(62), px(14)), QString::fromUtf8(c.rotulo))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
        // The value starts 64 px after its label and ends 2 px short of the next column.
        auto* valor = dados->addLabel(QRectF(cx + px(64), cy, largura / 3 - px(66), px(14)), QString());
        valor->name = QString::fromLatin1(c.nome);
        valor->font = report::font(QStringLiteral("Arial"), 7);
        Campos.insert(QString::fromLatin1(c.nome), valor);
        ++n;
    }
    // Kept as a member because Prepara collapses this band when there is no notice.
    avisoBand_ = addBand(report::BandType::Detail, px(25));
    Aviso = avisoBand_->add<report::Memo>(QRectF(0, px(2), largura, px(20)));
    Aviso->name = QStringLiteral("Aviso");
    // The print order comes from this table; Memos and bandas_ are sorted by key and say nothing
    // about position. Both maps get the same names here, which lets Prepara fetch a block's band
    // without a null check.
    for (const auto& [nome, rotulo] : d::blocos) {
        report::Band* b = addBand(report::BandType::Detail, px(38));
        b->addLabel(QRectF(0, 0, px(130), px(14)), QString::fromUtf8(rotulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        auto* m = b->add<report::Memo>(QRectF(px(132), 0, largura - px(132), px(36)));
        m->name = QString::fromLatin1(nome);
        m->font = report::font(QStringLiteral("Courier New"), 7);
        m->autoStretch = true;
        Memos.insert(QString::fromLatin1(nome), m);
        bandas_.insert(QString::fromLatin1(nome), b);
    }
    // Only the heading is printed; the rest of the 120 px stays blank for writing.
    report::Band* anamnese = addBand(report::BandType::Detail, px(120));
    anamnese->addLabel(QRectF(0, 0, largura, px(14)), QStringLiteral("Anamnese do Médico"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* fim = addBand(report::BandType::Detail, px(20));
    const std::pair<const char*, const char*> rodape[] = {{"ENFERMEIRO(A):", "wEnfermeiro"}, {"Data: ", "wData"},
                                                         {"Hora:", "wHora"}};
    qreal x = 0;
    // These labels join Campos too, so the loop in Prepara that fills the patient's fields also
    // fills nurse, date and hour.
    for (const auto& [rotulo, nome] : rodape) {
        fim->addLabel(QRectF(x, px(2), px(80), px(14)), QString::fromUtf8(rotulo));
        auto* l = fim->addLabel(QRectF(x + px(82), px(2), px(150), px(14)), QString());
        l->name = QString::fromLatin1(nome);
        Campos.insert(QString::fromLatin1(nome), l);
        x += px(240);
    }
}

// Reads everything for Cps, fills the named labels and memos, then renders. Cps, wData, wHora and
// wEnfermeiro must be set beforehand.
void TFichaClassifRiscoLumbra::Prepara()
{
    // Rounded instead of truncated, so a double holding 1234.9999 still means attendance 1235.
    const int cps = int(qRound64(Cps));
    const QVariantMap a = AtendimentoFichaRisco(cps);
    const auto v = [&a](const char* c) { return a.value(QLatin1String(c)).toString().trimmed(); };
    // Starts from the captions shared with the other layout and adds the ones only this sheet
    // prints. The keys must equal the label names given in the constructor.
    QMap<QString, QString> valores = CamposPacienteFichaRisco(a, cps);
    valores.insert(QStringLiteral("PROFISSIONAL"), v("NOMEMEDICO"));
    valores.insert(QStringLiteral("ESPECIALIDADE"), v("NOMEESPECIALIDADE"));
    valores.insert(QStringLiteral("USUARIO"), v("APELIDOUSUARIO"));
    valores.insert(QStringLiteral("wEnfermeiro"), wEnfermeiro);
    valores.insert(QStringLiteral("wData"), wData);
    valores.insert(QStringLiteral("wHora"), wHora);
    // Each label is overwritten, with an empty caption when no value has its name.
    for (auto it = Campos.cbegin(); it != Campos.cend(); ++it)
        it.value()->caption = valores.value(it.key());
    const auto resposta = [cps](const QString& grupo, const QString& pergunta) {
        return RespostaFichaRisco(cps, grupo, pergunta);
    };
    Classificacao->caption = resposta(QStringLiteral("TIPO DE ATENDIMENTO / CLASSIFICAÇÃO"),
                                      QStringLiteral("CLASSIFICAÇÃO DE RISCO"));
    const QString aviso = AvisoEmergenciasFichaRisco(a.value(QStringLiteral("CODIGOPAC")).toInt(), cps);
    Aviso->lines = aviso.isEmpty() ? QStringList() : QStringList{aviso};
    avisoBand_->height = aviso.isEmpty() ? 0 : report::px(25);
    // The handler holds its own copy of the flag, so it does not depend on the local notice text.
    avisoBand_->beforePrint = [vazio = aviso.isEmpty()](report::Band&, bool& imprime) { imprime = !vazio; };
    QString alternativo;
    BuscaParametro(QStringLiteral("ClassifRiscoLumbraAlternativo"), alternativo);
    // Only "S", in either case and with outer spaces ignored, selects the alternative naming;
    // anything else means the standard one.
    const QMap<QString, QStringList> blocos = Blocos(resposta, alternativo.trimmed().toUpper() == QLatin1String("S"));
    for (auto it = Memos.cbegin(); it != Memos.cend(); ++it) {
        const QStringList linhas = blocos.value(it.key());
        it.value()->lines = linhas;
        // A block whose first line is blank shrinks from 38 to 18 px. The height is set in both
        // cases, so a band shrunk by an earlier call grows back. DOR keeps the height from the
        // constructor.
        if (it.key() != QLatin1String("DOR"))
            bandas_.value(it.key())->height =
                !linhas.isEmpty() && !linhas.first().trimmed().isEmpty() ? report::px(38) : report::px(18);
    }
    render();
}

// Apart from the patient's code and name the page is fixed text and blank space, so those two
// labels are the only ones kept as members.
TFichaClassifRiscoLumbraVerso::TFichaClassifRiscoLumbraVerso()
{
    using report::px;
    title = QStringLiteral("FichaClassifRiscoLumbraVerso");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* cab = addBand(report::BandType::Title, px(20));
    cab->addLabel(QRectF(0, px(2), px(60), px(14)), QStringLiteral("Paciente:"));
    PacienteCodigo = cab->addLabel(QRectF(px(62), px(2), px(60), px(14)), QString());
    PacienteNome = cab->addLabel(QRectF(px(124), px(2), largura - px(124), px(14)), QString());
    // Heading and band height in px. The six areas add up to 530 px; with the 20 px title and the
    // 70 px conclusion the page uses 620 px, which is the figure to check before enlarging one.
    const std::pair<const char*, int> areas[] = {
        {"Conduta:", 70},
        {"Evolução Médica:", 110},
        {"Suspeita Diagnostica:", 40},
        {"Prescrição Médica (Especificação, Apresentação, Posologia, Via ADM.):", 140},
        {"Aprazamento", 60},
        {"Evolução de Enfermagem", 110},
    };
    for (const auto& [titulo, altura] : areas) {
        report::Band* b = addBand(report::BandType::Detail, px(altura));
        b->addLabel(QRectF(0, 0, largura, px(14)), QString::fromUtf8(titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    }
    report::Band* conclusao = addBand(report::BandType::Detail, px(70));
    qreal x = 0;
    for (const char* t : {"Conclusão:", "Transferência", "Óbito", "Alta", "Data: _____ / _______ / _______",
                          "Hora: _____ : _______h"}) {
        conclusao->addLabel(QRectF(x, px(2), px(120), px(14)), QString::fromUtf8(t));
        // The length is in UTF-8 bytes, not letters. "Transferência" has 13 letters but 14 bytes,
        // just within the limit, so it advances 80 px; the date line is longer and advances 170.
        // The labels therefore start at 0, 80, 160, 240, 320 and 490 px.
        x += std::strlen(t) > 14 ? px(170) : px(80);
    }
    conclusao->addLabel(QRectF(0, px(45), largura / 2, px(14)), QStringLiteral("ASSINATURA DO PACIENTE/RESPONSÁVEL"));
    conclusao->addLabel(QRectF(largura / 2, px(45), largura / 2, px(14)), QStringLiteral("Assinatura / Carimbo"));
}

// Loads the attendance again by its own Cps, so this page can be printed without preparing the
// front.
void TFichaClassifRiscoLumbraVerso::Prepara()
{
    const QVariantMap a = AtendimentoFichaRisco(int(qRound64(Cps)));
    PacienteCodigo->caption = a.value(QStringLiteral("CODIGOPAC")).toString();
    PacienteNome->caption = a.value(QStringLiteral("PAC_A_NOME")).toString();
    render();
}
