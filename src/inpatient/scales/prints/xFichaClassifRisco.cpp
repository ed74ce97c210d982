/*
 * Lays out and fills the risk-classification sheet. The constructor places every band and leaves
 * the variable labels empty, keeping pointers to them; Prepara later reads the attendance, fills
 * those labels and renders. The caller must set Cps, GrupoPai, the texts and, if wanted, Data
 * before calling Prepara or Visualiza. An instance can be prepared again, since each run
 * overwrites all the variable content, including the height of the warning band.
 */
#include "inpatient/scales/prints/xFichaClassifRisco.h"

#include "data/xDados.h"
#include "data/xRespostasFicha.h"
#include "printing/xCabecalhoInstituicao.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The second text names the label and is also its key in Paciente, so it must match a key in the
// values Prepara gathers; one without a match prints empty. The order here is the order on paper,
// three to a row.
const struct {
    const char* rotulo;
    const char* nome;
} camposPaciente[] = {
    {"Nome:", "NOME"},          {"Código:", "CODIGO"},         {"Nasc.:", "NASC"},
    {"Idade:", "IDADE"},        {"Identidade:", "IDENTIDADE"}, {"Prontuário:", "PRONTUARIO"},
    {"Pai:", "PAI"},            {"Mãe:", "MAE"},               {"Naturalidade:", "NATURALIDADE"},
    {"Sexo:", "SEXO"},          {"Telefone:", "TELEFONE"},     {"Celular:", "CELULAR"},
    {"Endereço:", "ENDERECO"},  {"Responsável:", "RESPONSAVEL"}, {"CNS:", "CNS"},
    {"Atendimento:", "CPS"},    {"Usuário:", "USUARIO"},
};

}  // namespace WS_UNIDADE
}  // namespace

TFichaClassifRisco::TFichaClassifRisco()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("FichaClassifRisco");
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    const qreal largura = page.contentWidth();
    report::Band* titulo = CabecalhoEscalas(*this, QStringLiteral("SETOR DE ACOLHIMENTO COM CLASSIFICAÇÃO DE RISCO"));
    // Makes room below the common heading for the colour boxes at 100 and the classification line
    // at 118.
    titulo->height += px(36);
    const struct {
        const char* texto;
        QColor cor;
    } caixas[] = {{"VERM", Qt::red}, {"AMAR", Qt::yellow}, {"VERD", Qt::green}, {"AZUL", Qt::blue},
                  {"LARAN", QColor(0xFF, 0xA5, 0x00)}};
    qreal x = 0;
    for (const auto& c : caixas) {
        auto* l = titulo->addLabel(QRectF(x, px(100), px(50), px(14)), QString::fromLatin1(c.texto));
        l->background = c.cor;
        l->alignment = Qt::AlignHCenter;
        // Five boxes at a step of 56 leave x at 280, so Topo starts at 290 and takes the rest of
        // the width.
        x += px(56);
    }
    Topo = titulo->addLabel(QRectF(x + px(10), px(100), largura - x - px(10), px(14)), QString());
    Topo->name = QStringLiteral("Topo");
    Classificacao = titulo->addLabel(QRectF(0, px(118), largura, px(16)), QString());
    Classificacao->name = QStringLiteral("Classificacao");
    Classificacao->font = report::font(QStringLiteral("Arial"), 10, report::Bold);

    report::Band* dados = addBand(report::BandType::Detail, px(130));
    dados->addLabel(QRectF(0, 0, largura, px(14)), QStringLiteral("Dados do Paciente "))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    int n = 0;
    for (const auto& c : d::camposPaciente) {
        // Column is n % 3 and row n / 3: n = 7, the mother, falls in the second column of the
        // third row, at height 16 + 2 * 18 = 52. The 17 fields fill six rows and end at 120,
        // inside the band's 130; a seventh row would end at 138 and need a taller band.
        const qreal cx = (n % 3) * largura / 3, cy = px(16) + (n / 3) * px(18);
        dados->addLabel(QRectF(cx, cy, px(62), px(14)), QString::fromUtf8(c.rotulo))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
        auto* valor = dados->addLabel(QRectF(cx + px(64), cy, largura / 3 - px(66), px(14)), QString());
        valor->name = QString::fromLatin1(c.nome);
        valor->font = report::font(QStringLiteral("Arial"), 7);
        Paciente.insert(QString::fromLatin1(c.nome), valor);
        ++n;
    }
    avisoBand_ = addBand(report::BandType::Detail, px(25));
    avisoBand_->name = QStringLiteral("Aviso");
    Aviso = avisoBand_->add<report::Memo>(QRectF(0, px(2), largura, px(20)));
    Aviso->name = QStringLiteral("Aviso");
    Aviso->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* corpo = addBand(report::BandType::Detail, px(20));
    Respostas = corpo->add<report::Memo>(QRectF(0, 0, largura, px(18)));
    Respostas->name = QStringLiteral("Respostas");
    // A fixed-pitch font, because the two columns of answers are made within plain text lines and
    // would not line up otherwise.
    Respostas->font = report::font(QStringLiteral("Courier New"), 7);
    // The height given is only a start; the memo grows with the number of answers.
    Respostas->autoStretch = true;

    report::Band* rodape = addBand(report::BandType::PageFooter, px(60));
    rodape->addLabel(QRectF(0, px(2), px(40), px(14)), QStringLiteral("Data: "));
    DataFicha = rodape->addLabel(QRectF(px(40), px(2), px(80), px(14)), QString());
    DataFicha->name = QStringLiteral("wData");
    rodape->addLabel(QRectF(px(130), px(2), px(40), px(14)), QStringLiteral("HORA:"));
    HoraFicha = rodape->addLabel(QRectF(px(172), px(2), px(60), px(14)), QString());
    HoraFicha->name = QStringLiteral("wHora");
    rodape->addLabel(QRectF(px(240), px(2), px(100), px(14)), QStringLiteral("ENFERMEIRO(A):"));
    Enfermeiro = rodape->addLabel(QRectF(px(342), px(2), largura - px(342), px(14)), QString());
    Enfermeiro->name = QStringLiteral("wEnfermeiro");
    Assinatura = rodape->add<report::Picture>(QRectF(px(342), px(18), px(120), px(40)));
    Assinatura->name = QStringLiteral("Assinatura");
}

// Blanks and case are ignored, so " a " gives AMARELO. The letters are codes and not reliable
// initials: "A" is yellow, blue is "Z" and green is "E". An unknown or empty code leaves only
// "CLASSIF.:" on the sheet.
QString TFichaClassifRisco::NomeGravidade(const QString& gravidade)
{
    const QString g = gravidade.trimmed().toUpper();
    if (g == QLatin1String("O"))
        return QStringLiteral("VERMELHO");
    if (g == QLatin1String("L"))
        return QStringLiteral("LARANJA");
    if (g == QLatin1String("A"))
        return QStringLiteral("AMARELO");
    if (g == QLatin1String("E"))
        return QStringLiteral("VERDE");
    if (g == QLatin1String("Z"))
        return QStringLiteral("AZUL");
    return {};
}

QStringList TFichaClassifRisco::LinhasRespostas(int cps, int grupo, const QDate& data)
{
    QList<RespostaFicha> respostas;
    // Without a connection the list stays empty and is formatted like any other.
    if (Dados && Dados->conexoes().Fatura) {
        db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // Unanswered questions are dropped by the query. There is no ORDER BY, so the answers keep
        // the order in which the procedure returns them. When a day is given, the CAST drops the
        // time, so every answer of that day matches.
        QString sql = QStringLiteral(
            "SELECT p.PERGUNTA_TIPO, p.PRONTUARIO_ID, p.DESCR_GRUPO, p.PERGUNTA, p.RESPOSTA "
            "FROM CLASSIFICACAO_RISCO_IMPRESSO(:IN_GRUPO, :CPS) p WHERE p.RESPOSTA IS NOT NULL");
        // The day is bound like every other value.
        if (data.isValid())
            sql += QStringLiteral(" AND CAST(p.DATA AS DATE) = :DIA");
        s.setSql(sql);
        s.param(QStringLiteral("IN_GRUPO")).setValue(grupo);
        s.param(QStringLiteral("CPS")).setValue(cps);
        // Must be the same test that added the clause, since :DIA exists in the statement only
        // then.
        if (data.isValid())
            s.param(QStringLiteral("DIA")).setValue(data);
        s.execute();
        // The values are taken by position in the SELECT, and the record wants group, type,
        // question and answer, hence 2, 0, 3, 4; the second column is not used. Changing the
        // SELECT list means changing these numbers.
        while (s.next())
            respostas.append({s.value(2).toString(), s.value(0).toString(), s.value(3).toString(), s.value(4).toString()});
    }
    return RespostasEmDuasColunas(respostas);
}

void TFichaClassifRisco::Prepara()
{
    // Cps is a double, so it is rounded and not cut: 1234.9999 becomes 1235 and not 1234.
    const int cps = int(qRound64(Cps));
    const QVariantMap a = AtendimentoFichaRisco(cps);
    const auto v = [&a](const char* c) { return a.value(QLatin1String(c)).toString().trimmed(); };
    QMap<QString, QString> valores = CamposPacienteFichaRisco(a, cps);
    // Inserted after the helper's values, so this one replaces any USUARIO already there.
    valores.insert(QStringLiteral("USUARIO"), v("CODIGO"));
    // Goes by the labels and not by the values: a label with no value is set to empty, which also
    // wipes text from an earlier run.
    for (auto it = Paciente.cbegin(); it != Paciente.cend(); ++it)
        it.value()->caption = valores.value(it.key());
    Topo->caption = TextoTopo;
    Classificacao->caption = QStringLiteral("CLASSIF.:") + NomeGravidade(v("GRAVIDADE"));
    const QString aviso = AvisoEmergenciasFichaRisco(a.value(QStringLiteral("CODIGOPAC")).toInt(), cps);
    Aviso->lines = aviso.isEmpty() ? QStringList() : QStringList{aviso};
    // With no warning the band takes no height and is also skipped when printing; with one it gets
    // its 25 back, in case an earlier run had closed it.
    avisoBand_->height = aviso.isEmpty() ? 0 : report::px(25);
    // The flag is copied into the callback, which runs during render and may outlive this local
    // text.
    avisoBand_->beforePrint = [vazio = aviso.isEmpty()](report::Band&, bool& imprime) { imprime = !vazio; };
    Respostas->lines = LinhasRespostas(cps, GrupoPai, Data);
    DataFicha->caption = wData;
    HoraFicha->caption = wHora;
    // The nurse is looked up by group and attendance only; Data does not limit it as it does the
    // answers.
    MostraEnfermeiroFichaRisco(EnfermeiroClassificador(GrupoPai, cps), *Enfermeiro, *Assinatura);
    // Last, because it lays out the pages from the captions, lines and heights set above.
    render();
}

void TFichaClassifRisco::Visualiza()
{
    // Always reads the data again before showing, so the preview matches the fields as set at this
    // moment.
    Prepara();
    preview();
}
