/*
 * Prints the requested exams as a numbered list grouped by the first two digits of the procedure
 * code. The constructor prepares the select and builds the bands; then Abre or AbreAtendimento
 * puts in its own condition, opens the query and sets the ward range. While printing, each detail
 * row goes through linhaDoExame, which looks up the patient's current bed and drops the row when
 * its ward is outside that range. The ward is therefore filtered at print time and not by the
 * query. The row number and the list of printed lines restart with every run.
 */
#include "billing/extratos/xListaExames.h"
#include "data/xCorEmpresa.h"

#include <QDate>
#include <limits>

#include "core/globalpac.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "support/exams/xFiltroExames.h"

namespace {
namespace WS_UNIDADE {

// Line 3 of the list's select: the filter's selection, or one attendance.
constexpr int kLinhaCondicao = 2;
// BETWEEN includes both ends. CPS1 comes from a LEFT JOIN, but a request without a CPS1 row has a
// null CONVENIO and fails this test, so it appears only through the attendance condition.
constexpr const char* kCondicaoSelecao =
    "WHERE EXAMES2.A_NOTAMED >= 0 AND EXAMES1.DATAHORA BETWEEN :DATA1 AND :DATA2\n"
    "  AND CPS1.CONVENIO BETWEEN :CONVENIO1 AND :CONVENIO2\n"
    "  AND EXAMES2.CODIGOAMB BETWEEN :CODAMB1 AND :CODAMB2";
constexpr const char* kCondicaoAtendimento = "WHERE EXAMES2.A_NOTAMED >= 0 AND EXAMES1.CODIGOCPS = :CODIGOCPS";

// Takes pixel positions and converts them with px, so callers must not convert them first. The
// height is fixed at 12 pixels, and the returned label lets the caller fill the caption later.
report::Label* rotuloLista(report::Band* b, qreal x, qreal y, qreal w, const QString& t = {}, int estilo = 0)
{
    auto* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(12)), t);
    l->font = report::font(QStringLiteral("Arial"), 7, estilo);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// Only the prefix counts: "28150203" gives "28" and so "Laboratório". An empty or shorter code
// ends in "Outros".
QString TListaExames::Grupo(const QString& codigoamb)
{
    const QString g = codigoamb.left(2);
    if (g == QLatin1String("28"))
        return QStringLiteral("Laboratório");
    if (g == QLatin1String("32"))
        return QStringLiteral("RX");
    if (g == QLatin1String("33"))
        return QStringLiteral("UltraSom");
    if (g == QLatin1String("34"))
        return QStringLiteral("Tomografia");
    return QStringLiteral("Outros");
}

TListaExames::TListaExames()
{
    Exames = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // kLinhaCondicao is the zero-based position in this list: 0 is the SELECT, 1 the FROM, 2 the
    // WHERE and 3 the ORDER BY. Adding or moving an entry before the WHERE means changing that
    // constant as well.
    Exames->sql().setLines({
        QStringLiteral("SELECT EXAMES2.A_DATA1, EXAMES2.A_MEDICOS, EXAMES2.A_NOTAMED, EXAMES2.CODIGOAMB, EXAMES2.CODIGOSERV,\n"
                       "  EXAMES1.DATAHORA, EXAMES1.CODIGOCPS, SERVICOS.A_NOME AS PROCEDIMENTO, MEDICOS.A_NOME AS MEDICO,\n"
                       "  CPS1.CONVENIO, PACIENTE.A_NOME AS PACIENTE, PACIENTE.NASC"),
        QStringLiteral("FROM EXAMES2\n"
                       "JOIN EXAMES1 ON EXAMES1.A_NOTAMED = EXAMES2.A_NOTAMED\n"
                       "JOIN SERVICOS ON SERVICOS.CODIGOSERV = EXAMES2.CODIGOSERV\n"
                       "JOIN MEDICOS ON MEDICOS.A_MEDICOS = EXAMES1.A_MEDICOS\n"
                       "LEFT JOIN CPS1 ON CPS1.CODIGOCPS = EXAMES1.CODIGOCPS\n"
                       "LEFT JOIN PACIENTE ON PACIENTE.CODIGOPAC = CPS1.CODIGOPAC"),
        QString::fromLatin1(WS_UNIDADE::kCondicaoSelecao),
        QStringLiteral("ORDER BY EXAMES2.CODIGOAMB, EXAMES1.DATAHORA"),
    });
    // Must follow the creation of Exames, because monta hands its pointer to the report.
    monta();
}

// Defined here because the header only forward-declares db::DataSet, and unique_ptr needs the
// complete type to delete it.
TListaExames::~TListaExames() = default;

bool TListaExames::Abre(const SelecaoListaExames& s)
{
    db::DataSet& e = *Exames;
    e.close();
    // The condition is written again on each call since AbreAtendimento may have replaced it, and
    // it goes in before the parameters because the two conditions name different ones.
    e.sql().setLine(WS_UNIDADE::kLinhaCondicao, QString::fromLatin1(WS_UNIDADE::kCondicaoSelecao));
    e.param(QStringLiteral("DATA1")).setValue(s.inicio);
    e.param(QStringLiteral("DATA2")).setValue(s.fim);
    e.param(QStringLiteral("CONVENIO1")).setValue(s.convenio1.trimmed().toInt());
    e.param(QStringLiteral("CONVENIO2")).setValue(s.convenio2.trimmed().toInt());
    e.param(QStringLiteral("CODAMB1")).setValue(s.codigo1);
    e.param(QStringLiteral("CODAMB2")).setValue(s.codigo2);
    e.open();
    // Text that is empty or not a number becomes 0, which is also the ward given to a patient
    // without a bed.
    ala1_ = s.ala1.trimmed().toInt();
    ala2_ = s.ala2.trimmed().toInt();
    w_DataInicial->caption = s.w_DataInicial;
    w_DataFinal->caption = s.w_DataFinal;
    w_Conta1->caption = s.w_Conta1;
    w_Conta2->caption = s.w_Conta2;
    // True means that the query found rows; the ward range can still drop all of them at print.
    return !e.isEmpty();
}

bool TListaExames::AbreAtendimento(int codigocps)
{
    db::DataSet& e = *Exames;
    e.close();
    e.sql().setLine(WS_UNIDADE::kLinhaCondicao, QString::fromLatin1(WS_UNIDADE::kCondicaoAtendimento));
    e.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    e.open();
    // Every bed, and none.
    ala1_ = std::numeric_limits<int>::min();
    ala2_ = std::numeric_limits<int>::max();
    // Clears the ranges an earlier Abre may have left in the page header.
    for (report::Label* l : {w_DataInicial, w_DataFinal, w_Conta1, w_Conta2})
        l->caption.clear();
    return !e.isEmpty();
}

void TListaExames::monta()
{
    namespace u = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Listagem de Exames Solicitados");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    previewMinimizeButton = false;
    setDataSet(Exames.get());
    // Brings the content width back to pixels, the unit rotuloLista expects. Paper and margins are
    // set above because the width depends on them.
    const qreal W = page.contentWidth() / px(1);

    auto* cab = addBand(report::BandType::PageHeader, px(46));
    auto* empresa = u::rotuloLista(cab, 0, 0, 400, {}, report::Bold);
    empresa->name = QStringLiteral("RAZAOSOCIAL");
    auto* t = u::rotuloLista(cab, 0, 14, W, QStringLiteral("Listagem de Exames Solicitados"), report::Bold);
    t->alignment = Qt::AlignHCenter;
    u::rotuloLista(cab, 0, 30, 20, QStringLiteral("de"));
    w_DataInicial = u::rotuloLista(cab, 22, 30, 80);
    u::rotuloLista(cab, 104, 30, 24, QStringLiteral("até"));
    w_DataFinal = u::rotuloLista(cab, 130, 30, 80);
    u::rotuloLista(cab, 240, 30, 60, QStringLiteral("Convênio:"));
    w_Conta1 = u::rotuloLista(cab, 302, 30, 40);
    u::rotuloLista(cab, 344, 30, 24, QStringLiteral("até"));
    w_Conta2 = u::rotuloLista(cab, 370, 30, 40);
    // The company name is read when the header prints, and stays blank if the company data set is
    // absent, closed or empty.
    cab->beforePrint = [empresa](report::Band&, bool&) {
        db::DataSet* e = Dados->Empresas;
        empresa->caption = e && e->active() && !e->isEmpty() ? e->field(QStringLiteral("RAZAOSOCIAL")).asString() : QString();
    };

    cabecalhoColunas_ = addBand(report::BandType::ColumnHeader, px(14));
    // These x positions are repeated by the detail labels below; moving a column means changing
    // both.
    static const std::pair<qreal, const char*> colunas[] = {{0, "Nº"},        {24, "Hora"},     {56, "Prontuário"},
                                                            {110, "Paciente"}, {290, "Idade"},  {320, "Leito"},
                                                            {400, "Exame"},    {600, "Pedido"}, {646, "S - CH - L"}};
    for (const auto& [x, texto] : colunas)
        coloridos_.push_back(u::rotuloLista(cabecalhoColunas_, x, 1, 80, QString::fromUtf8(texto), report::Bold));

    // The ORDER BY on CODIGOAMB keeps equal prefixes together, which this key relies on. Groups
    // break on the prefix and not on the family name, so codes beginning "31" and "40" form two
    // groups, both titled "Outros".
    auto* grupo = addGroup(px(14), [this] { return QVariant(Exames->field(QStringLiteral("CODIGOAMB")).asString().left(2)); });
    w_Grupo = u::rotuloLista(grupo, 0, 1, 200, {}, report::Bold);
    grupo->beforePrint = [this](report::Band&, bool&) {
        w_Grupo->caption = Grupo(Exames->field(QStringLiteral("CODIGOAMB")).asString());
    };

    auto* det = addBand(report::BandType::Detail, px(18));
    w_Numero = u::rotuloLista(det, 0, 2, 22);
    w_Hora = u::rotuloLista(det, 24, 2, 30);
    w_CodigoCPS = u::rotuloLista(det, 56, 2, 52);
    w_Paciente = u::rotuloLista(det, 110, 2, 178);
    w_Idade = u::rotuloLista(det, 290, 2, 28);
    w_Leito = u::rotuloLista(det, 320, 2, 78);
    w_Procedimento = u::rotuloLista(det, 400, 2, 198);
    w_Pedido = u::rotuloLista(det, 600, 2, 44);
    // Fixed text: the cells for S, CH and L are empty and no field fills them. The summary band
    // explains the letters.
    u::rotuloLista(det, 646, 2, 70, QStringLiteral(" |     |     |"));
    det->beforePrint = [this](report::Band&, bool& imprime) { linhaDoExame(imprime); };

    auto* resumo = addBand(report::BandType::Summary, px(30));
    u::rotuloLista(resumo, 0, 2, 60, QStringLiteral("Resumo"), report::Bold);
    u::rotuloLista(resumo, 0, 16, 120, QStringLiteral("S-Solicitado"));
    u::rotuloLista(resumo, 124, 16, 120, QStringLiteral("CH-Chapa"));
    u::rotuloLista(resumo, 248, 16, 160, QStringLiteral("L - Laudo Pronto"));

    rodape_ = addBand(report::BandType::PageFooter, px(16));
    auto* data = rodape_->add<report::SystemData>(QRectF(0, px(2), px(100), px(12)), report::SystemKind::Date,
                                                  QStringLiteral("Data: "));
    auto* hora = rodape_->add<report::SystemData>(QRectF(px(104), px(2), px(100), px(12)), report::SystemKind::Time,
                                                  QStringLiteral("Hora: "));
    auto* pagina = rodape_->add<report::SystemData>(QRectF(px(W - 90), px(2), px(90), px(12)),
                                                    report::SystemKind::PageNumber, QStringLiteral("Página: "));
    for (report::SystemData* s : {data, hora, pagina})
        s->font = report::font(QStringLiteral("Arial"), 7);

    // Without this reset a second run would carry on from the last number, keep the old lines and
    // start where the cursor was left.
    beforePrint = [this](report::Report&, bool&) {
        numero_ = 0;
        linhas_.clear();
        Exames->first();
        // The company's report colour behind the column titles and the footer; a text that
        // is no colour keeps the bands as they are.
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou();
        cabecalhoColunas_->color = cor;
        rodape_->color = cor;
    };
}

void TListaExames::linhaDoExame(bool& imprime)
{
    db::DataSet& e = *Exames;
    // The patient's bed at the print, from the stay's moves; without one the ward is 0.
    const int codigocps = e.field(QStringLiteral("CODIGOCPS")).asInteger();
    const LeitoMomento leito =
        LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps, QDateTime::currentDateTime());
    const int ala = leito.encontrado ? leito.ala : 0;
    // With a range of 1 to 5 a patient without a bed (ward 0) is dropped; with 0 to 5 the row
    // prints with a blank bed.
    imprime = ala >= ala1_ && ala <= ala2_;
    if (!imprime)
        return;
    // Counted only after the ward test, so the printed numbers have no gaps.
    ++numero_;
    w_Numero->caption = QString::number(numero_);
    const QDateTime pedido = e.field(QStringLiteral("DATAHORA")).asDateTime();
    w_Hora->caption = pedido.isValid() ? pedido.time().toString(QStringLiteral("hh:mm")) : QString();
    w_CodigoCPS->caption = QString::number(codigocps);
    w_Paciente->caption = e.field(QStringLiteral("PACIENTE")).asString();
    const QDate nascimento = e.field(QStringLiteral("NASC")).asDateTime().date();
    // The age is taken at the day of printing, not of the request. It stays blank without a valid
    // birth date, as when the LEFT JOIN finds no patient.
    w_Idade->caption = nascimento.isValid() ? QString::number(globalpac::IdadeAnos(QDate::currentDate(), nascimento))
                                            : QString();
    w_Leito->caption = leito.encontrado ? leito.nomeLeito : QString();
    w_Procedimento->caption = e.field(QStringLiteral("PROCEDIMENTO")).asString();
    w_Pedido->caption = e.field(QStringLiteral("A_NOTAMED")).asString();
    // A counting pass runs this method too; recording there would list lines that were not put on
    // paper.
    if (!counting())
        linhas_ << w_Numero->caption + u'|' + w_Paciente->caption + u'|' + w_Leito->caption + u'|' + w_Procedimento->caption;
}
