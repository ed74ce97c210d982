/*
 * Prints the risk-classification sheet with identification, questionnaire answers, body mass
 * index, comorbidities, recent diagnosis codes and the nurse's signature. The constructor lays out
 * the labels and registers them by name; Prepara collects all values under those names, computes
 * the index from the weight and height answers, copies everything to the labels and renders. One
 * table of sections drives both the layout and the reading of the answers, so the two stay in
 * step. Visualiza is the entry that also opens the preview, and the attendance number must be set
 * before either call.
 */
#include "inpatient/scales/prints/xFichaClassifRiscoZAFT.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "printing/xCabecalhoInstituicao.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

// Each text is both the question sent to the lookup and the words printed, so respelling one here
// makes its lookup miss unless the stored question changes too.
const char* const comorbidades[] = {
    "HAS",  "DM",        "ICC",        "Arritimia Cardíaca", "AVCp", "IAMp", "DLP",
    "TVP",  "DPOC/Enfizema", "Eplepsia", "Depressão", "Vírus da Imunodeficiência Humana",
    "Asma", "Insuficiência Renal Crônica", "C.A/Neoplasia", "Deficiência Mental/Cognitivo",
};

// Section caption, group, question.
const struct {
    // Printed caption, free to differ from the question's wording.
    const char* rotulo;
    // With pergunta, must equal the stored description, as the lookup compares whole texts.
    const char* grupo;
    const char* pergunta;
    // Key in Campos and in Prepara's values. PESO and ALTURA are also read by name for the body
    // mass index, so renaming them there breaks the calculation.
    const char* nome;
} secoes[] = {
    {"Sintoma(s):", "Condição Geral", "Sintoma(s)", "SINTOMAS"},
    {"Medicamentos em Uso:", "Condição Geral", "Medicamentos em Uso", "MEDICAMENTOS"},
    {"Alergia Medicamentosa:", "Condição Geral", "Alergia Medicamentosa", "ALERGIA"},
    {"FC (bpm):", "Sinais Vitais", "Fc (bpm)", "FC"},
    {"PA (mmHg):", "Sinais Vitais", "PA (mmHg)", "PA"},
    {"Fr (ipm):", "Sinais Vitais", "Fr (ipm)", "FR"},
    {"Spo2 (%):", "Sinais Vitais", "Spo2 (%)", "SPO2"},
    {"Temperatura:", "Sinais Vitais", "Temperatura (Cº)", "TEMPERATURA"},
    {"HGT:", "Sinais Vitais", "HGT (mg/dl)", "HGT"},
    {"Peso:", "Sinais Vitais", "Peso (kg)", "PESO"},
    {"Altura:", "Sinais Vitais", "Altura (cm)", "ALTURA"},
    {"Hábitos de Vida:", "Condição Geral", "Hábitos de Vida", "HABITOS"},
    {"Classificação de Dor:", "Condição Geral", "Escala de Dor", "DOR"},
    {"Conduta:", "Condição Geral", "Conduta", "CONDUTA"},
};

// Blank text counts as zero without a message, because an unanswered question is normal. Text that
// is not a number also gives zero, but only after a warning, so preparing the sheet may open a
// dialog.
double numeroZAFT(const QString& texto, const QString& aviso)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<double> v = util::parseFloat(texto.trimmed());
    if (!v) {
        ui::Dialogs::warning(aviso);
        return 0;
    }
    return *v;
}

// Any code other than 1 to 4, blank included, gives "Outros".
QString civilZAFT(const QString& c)
{
    const QString v = c.trimmed();
    if (v == QLatin1String("1"))
        return QStringLiteral("Solteiro(a)");
    if (v == QLatin1String("2"))
        return QStringLiteral("Casado(a)");
    if (v == QLatin1String("3"))
        return QStringLiteral("Viúvo(a)");
    if (v == QLatin1String("4"))
        return QStringLiteral("Sep. Judicial");
    return QStringLiteral("Outros");
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaClassifRiscoZAFT::TFichaClassifRiscoZAFT()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("FichaClassifRiscoZAFT");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* titulo = CabecalhoEscalas(*this, QStringLiteral("Classificação de Risco"));
    titulo->height += px(18);
    // Fixed coloured boxes, 50 px wide with a 6 px gap. Prepara does not change them; they look
    // the same for every attendance.
    const std::pair<const char*, QColor> caixas[] = {
        {"VERM", Qt::red}, {"AMAR", Qt::yellow}, {"VERD", Qt::green}, {"AZUL", Qt::blue}};
    qreal x = 0;
    for (const auto& [texto, cor] : caixas) {
        auto* l = titulo->addLabel(QRectF(x, px(100), px(50), px(14)), QString::fromLatin1(texto));
        l->background = cor;
        l->alignment = Qt::AlignHCenter;
        x += px(56);
    }
    // Creates an empty value label and registers it, which is what makes Prepara fill it. Names
    // must be unique: a second label with the same name would replace the first in the map and
    // leave that one blank on paper.
    const auto valor = [this](report::Band* b, const QString& nome, const QRectF& r) {
        auto* l = b->addLabel(r, QString());
        l->name = nome;
        l->font = report::font(QStringLiteral("Arial"), 7);
        Campos.insert(nome, l);
        return l;
    };
    const auto rotulo = [](report::Band* b, const QString& texto, const QRectF& r) {
        b->addLabel(r, texto)->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
    };

    // Identification.
    report::Band* id = addBand(report::BandType::Detail, px(110));
    rotulo(id, QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"), QRectF(0, 0, largura, px(14)));
    const std::pair<const char*, const char*> identificacao[] = {
        {"NOME:", "NOME"},           {"NASC.:", "NASC"},           {"IDADE:", "IDADE"},
        {"SEXO:", "SEXO"},           {"MÃE:", "MAE"},              {"ESTADO CIVIL:", "CIVIL"},
        {"NACIONALIDADE:", "NACIONALIDADE"}, {"DOCUMENTAÇÃO:", "DOCUMENTACAO"}, {"REGISTRO:", "REGISTRO"},
        {"CNS:", "CNS"},             {"CPS:", "CPS"},              {"PLANO DE SAÚDE:", "PLANO"},
        {"ENDEREÇO:", "ENDERECO"},   {"BAIRRO:", "BAIRRO"},        {"CIDADE:", "CIDADE"},
        {"UF:", "UF"},               {"CEP:", "CEP"},              {"TELEFONES:", "TELEFONES"},
    };
    int n = 0;
    // Eighteen fields in three columns make six rows; the last starts at 16 + 5 * 15 = 91 px and
    // ends at 104, inside the 110 px band. A nineteenth field would need a taller band.
    for (const auto& [r, nome] : identificacao) {
        const qreal cx = (n % 3) * largura / 3, cy = px(16) + (n / 3) * px(15);
        rotulo(id, QString::fromUtf8(r), QRectF(cx, cy, px(70), px(13)));
        valor(id, QString::fromLatin1(nome), QRectF(cx + px(72), cy, largura / 3 - px(74), px(13)));
        ++n;
    }
    // Sections of the questionnaire.
    report::Band* corpo = addBand(report::BandType::Detail, px(16) * (std::size(d::secoes) + 2));
    // The band's height follows the table: 14 sections plus two spare rows give 256 px. The
    // sections use 224 px and the index takes the next row, so a new section needs no change here.
    qreal y = 0;
    for (const auto& s : d::secoes) {
        rotulo(corpo, QString::fromUtf8(s.rotulo), QRectF(0, y, px(120), px(14)));
        valor(corpo, QString::fromLatin1(s.nome), QRectF(px(122), y, largura - px(122), px(14)));
        y += px(16);
    }
    // Not in the sections table because it is calculated, not answered. The label is also kept in
    // a member, since Prepara colours its background.
    rotulo(corpo, QStringLiteral("IMC:"), QRectF(0, y, px(120), px(14)));
    Imc = valor(corpo, QStringLiteral("IMC"), QRectF(px(122), y, px(80), px(14)));
    report::Band* comorb = addBand(report::BandType::Detail, px(40));
    rotulo(comorb, QStringLiteral("Comorbidades:"), QRectF(0, 0, px(120), px(14)));
    ComorbidadesMemo = comorb->add<report::Memo>(QRectF(px(122), 0, largura - px(122), px(38)));
    ComorbidadesMemo->name = QStringLiteral("Comorbidades");
    ComorbidadesMemo->autoStretch = true;
    report::Band* cids = addBand(report::BandType::Detail, px(20));
    rotulo(cids, QStringLiteral("CID dos últimos atendimentos"), QRectF(0, 0, px(150), px(14)));
    CIDs = cids->add<report::Memo>(QRectF(px(152), 0, largura - px(152), px(18)));
    CIDs->name = QStringLiteral("CIDs");

    report::Band* rodape = addBand(report::BandType::PageFooter, px(60));
    rodape->addLabel(QRectF(0, px(2), px(40), px(14)), QStringLiteral("Data: "));
    valor(rodape, QStringLiteral("wData"), QRectF(px(40), px(2), px(80), px(14)));
    rodape->addLabel(QRectF(px(130), px(2), px(40), px(14)), QStringLiteral("Hora:"));
    valor(rodape, QStringLiteral("wHora"), QRectF(px(172), px(2), px(60), px(14)));
    // Registered in Campos and kept as a member: the general loop writes the caller's text first,
    // and the nurse found in the database may replace it.
    Enfermeiro = valor(rodape, QStringLiteral("wEnfermeiro"), QRectF(px(240), px(2), largura - px(240), px(14)));
    Assinatura = rodape->add<report::Picture>(QRectF(px(240), px(18), px(120), px(40)));
    Assinatura->name = QStringLiteral("Assinatura");
}

// Weight divided by the square of the height in metres, with the printed text and the background
// colour. The division is done only for a height above zero, which keeps a blank or invalid height
// from dividing by zero.
TFichaClassifRiscoZAFT::IMC TFichaClassifRiscoZAFT::CalculaIMC(const QString& peso, const QString& altura)
{
    namespace d = WS_UNIDADE;
    IMC r;
    const double p = d::numeroZAFT(peso, QStringLiteral("Valor inválido para peso, por favor rever dados informados."));
    double a = d::numeroZAFT(altura, QStringLiteral("Valor inválido para altura, por favor rever dados informados."));
    if (a > 0) {
        // Accepts centimetres or metres: above 10.5 the number is taken as centimetres. So 170
        // becomes 1.70 while 1.70 stays as it is, and with 70 kg both give 70 / 2.89 = 24.22.
        if (a > 10.5)
            a /= 100;
        r.valor = p / (a * a);
    }
    r.texto = util::formatFloat(QStringLiteral("#,##0.00"), r.valor);
    // The band compares the printed value, so 24,995 (printed 25,00) is out of it.
    const double impresso = std::round(r.valor * 100) / 100;
    // White from 18.50 to 24.99 inclusive, red outside. A value of 18.496 is rounded to 18.50 and
    // so is white; a blank weight with a valid height gives 0 and is red.
    r.cor = impresso >= 18.5 && impresso <= 24.99 ? QColor(Qt::white) : QColor(Qt::red);
    return r;
}

// The lookup is passed in, so the rules work without a database. It is called up to 18 times: the
// denial, the 16 listed conditions and the free text. Nothing answered gives an empty list.
QStringList TFichaClassifRiscoZAFT::Comorbidades(const std::function<QString(const QString&)>& resposta)
{
    // A denial wins over everything else: conditions marked as well are not even looked up.
    if (resposta(QStringLiteral("Negou")).trimmed().toUpper() == QLatin1String("SIM"))
        return {QStringLiteral("Negou Comorbidades.")};
    QStringList linhas;
    for (const char* c : WS_UNIDADE::comorbidades) {
        const QString pergunta = QString::fromUtf8(c);
        if (resposta(pergunta).trimmed().toUpper() == QLatin1String("SIM"))
            linhas << pergunta + QStringLiteral(": Sim");
    }
    // Free text, so any content is printed, not only "Sim".
    const QString outros = resposta(QStringLiteral("Outros")).trimmed();
    if (!outros.isEmpty())
        linhas << QStringLiteral("Outros: ") + outros;
    return linhas;
}

// Takes the three latest attendances first and drops blank codes afterwards. With codes I10, blank
// and J45 the result has two entries; an older attendance is not fetched to fill the gap. Repeated
// codes stay, and the attendance being printed is not excluded.
QStringList TFichaClassifRiscoZAFT::UltimosCID(int codigopac)
{
    QStringList cids;
    if (!Dados || !Dados->conexoes().Fatura)
        return cids;
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("select first 3 a_cid from cps1 where codigopac = :CODIGOPAC order by a_datafat desc"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    s.execute();
    while (s.next())
        if (!s.value(0).toString().trimmed().isEmpty())
            cids << s.value(0).toString().trimmed();
    return cids;
}

// The order matters: answers are read before the index that uses them, the index is stored before
// the labels are filled, and the nurse is shown after that.
void TFichaClassifRiscoZAFT::Prepara()
{
    namespace d = WS_UNIDADE;
    const int cps = int(qRound64(Cps));
    const QVariantMap a = AtendimentoFichaRisco(cps);
    const auto v = [&a](const char* c) { return a.value(QLatin1String(c)).toString().trimmed(); };
    const QDate atendimento = a.value(QStringLiteral("A_DATAFAT")).toDateTime().date();
    const QDate nasc = a.value(QStringLiteral("PAC_NASC")).toDateTime().date();
    // The birth certificate has priority; the identity document is used only when it is blank.
    const QString documento = v("PAC_CERTIDAONASC").isEmpty() ? v("PAC_IDENTIDADE") : v("PAC_CERTIDAONASC");
    QStringList telefones;
    for (const char* t : {"PAC_TELEFONE", "PAC_CELULAR", "PAC_TELEFONE3"})
        if (!v(t).isEmpty())
            telefones << v(t);
    // Only nationality 010 has its own text; any other value, blank included, prints the general
    // one. The address is composed here and not with the shared address line because district and
    // city have their own fields on this sheet.
    QMap<QString, QString> valores = {
        {QStringLiteral("NOME"), v("PAC_A_NOME")},
        {QStringLiteral("NASC"), nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
        {QStringLiteral("IDADE"), nasc.isValid() ? IdadeImpressao(atendimento.isValid() ? atendimento
                                                                                            : QDate::currentDate(),
                                                                      nasc)
                                                 : QString()},
        {QStringLiteral("SEXO"), v("PAC_SEXO")},
        {QStringLiteral("MAE"), v("PAC_MAE")},
        {QStringLiteral("CIVIL"), d::civilZAFT(v("PAC_CIVIL"))},
        {QStringLiteral("NACIONALIDADE"),
         v("PAC_NACIONALIDADE") == QLatin1String("010") ? QStringLiteral("010-BRASIL")
                                                         : QStringLiteral("OUTRAS NACIONALIDADES")},
        {QStringLiteral("DOCUMENTACAO"), documento},
        {QStringLiteral("REGISTRO"), v("PAC_GAVETA1")},
        {QStringLiteral("CNS"), v("MATRICULA")},
        {QStringLiteral("CPS"), QString::number(cps)},
        {QStringLiteral("PLANO"), v("PAC_PLANO")},
        {QStringLiteral("ENDERECO"), v("PAC_ENDERECO") + QStringLiteral(", ") + v("PAC_NUMERO") +
                                         QStringLiteral(", ") + v("PAC_COMPLEMENTO")},
        {QStringLiteral("BAIRRO"), v("PAC_BAIRRO")},
        {QStringLiteral("CIDADE"), v("PAC_CIDADE")},
        {QStringLiteral("UF"), v("PAC_UF")},
        {QStringLiteral("CEP"), v("PAC_CEP")},
        {QStringLiteral("TELEFONES"), telefones.join(QStringLiteral(" / "))},
        {QStringLiteral("wData"), wData},
        {QStringLiteral("wHora"), wHora},
        {QStringLiteral("wEnfermeiro"), wEnfermeiro},
    };
    // One lookup for each section, stored under the name its label was registered with.
    for (const auto& s : d::secoes)
        valores.insert(QString::fromLatin1(s.nome), RespostaFichaRisco(cps, QString::fromUtf8(s.grupo),
                                                                       QString::fromUtf8(s.pergunta))
                                                        .trimmed());
    const IMC imc = CalculaIMC(valores.value(QStringLiteral("PESO")), valores.value(QStringLiteral("ALTURA")));
    // Must precede the loop below: the index label is in Campos and would otherwise be filled with
    // an empty caption.
    valores.insert(QStringLiteral("IMC"), imc.texto);
    for (auto it = Campos.cbegin(); it != Campos.cend(); ++it)
        it.value()->caption = valores.value(it.key());
    Imc->background = imc.cor;
    ComorbidadesMemo->lines = Comorbidades([cps](const QString& pergunta) {
        return RespostaFichaRisco(cps, QStringLiteral("Comorbidades"), pergunta).trimmed();
    });
    // The codes go into a single line separated by commas; with none the memo holds one empty
    // line.
    CIDs->lines = {UltimosCID(a.value(QStringLiteral("CODIGOPAC")).toInt()).join(QStringLiteral(", "))};
    // Must follow the loop that fills Campos, which writes wEnfermeiro into the same label. If a
    // nurse answered group 1 that text is replaced, otherwise it stays.
    MostraEnfermeiroFichaRisco(EnfermeiroClassificador(1, cps), *Enfermeiro, *Assinatura);
    render();
}

// Prepara already renders, so call it alone when the sheet is needed without the preview window.
void TFichaClassifRiscoZAFT::Visualiza()
{
    Prepara();
    preview();
}
