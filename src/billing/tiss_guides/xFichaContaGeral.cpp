/*
 * Prints a stay's charged services and materials between two dates as a bill for audit, with
 * subtotals by treatment and by kind. The constructor lays out the bands and hooks their events;
 * the query is built and opened in QuickRepBeforePrint, when printing starts, and closed after it.
 * Each row passes through CPSCalcFields, which supplies the description, the unit value and the
 * kind that the inner group breaks on. The detail band adds the line to three running sums; the
 * group headers clear those of the treatment and the kind, and the footers print them.
 */
#include "billing/tiss_guides/xFichaContaGeral.h"
#include "billing/tiss_guides/xLeituraGuia.h"

#include <QStringList>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

report::Label* escrito(report::Band& b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 7,
                       int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(x, y, w, 4), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

QString curta(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// Turns the one-letter service type into the heading of its group. A letter not in the table gives
// an empty text, and CPSCalcFields stores that as the kind all the same.
QString tipoDoServico(const QString& tipo)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("A"), QStringLiteral("Aparelhos Especiais")}, {QStringLiteral("B"), QStringLiteral("Consultas")},
        {QStringLiteral("C"), QStringLiteral("Procedimentos Especiais")}, {QStringLiteral("D"), QStringLiteral("Diarias")},
        {QStringLiteral("E"), QStringLiteral("Exame Laboratório")}, {QStringLiteral("G"), QStringLiteral("Gasoterapia")},
        {QStringLiteral("H"), QStringLiteral("Honorário Médico")}, {QStringLiteral("M"), QStringLiteral("Mamografia")},
        {QStringLiteral("N"), QStringLiteral("Nebulização")}, {QStringLiteral("O"), QStringLiteral("Hemoterapia")},
        {QStringLiteral("P"), QStringLiteral("Exames Especiais")}, {QStringLiteral("R"), QStringLiteral("Raios-X")},
        {QStringLiteral("S"), QStringLiteral("Fisioterapia")}, {QStringLiteral("T"), QStringLiteral("Taxas")},
        {QStringLiteral("U"), QStringLiteral("Ultrassom")}, {QStringLiteral("V"), QStringLiteral("Avaliações Assistenciais")},
        {QStringLiteral("X"), QStringLiteral("Pacote")}};
    return t.value(tipo);
}

// Turns a material's code into its group heading. The result is empty for a code not listed and
// for service rows, which carry no such code; CPSCalcFields takes the empty answer as the sign to
// use the service letter instead.
QString tipoDoMaterial(const QString& codamb)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("72140011"), QStringLiteral("Medicamento")}, {QStringLiteral("72140046"), QStringLiteral("Material")},
        {QStringLiteral("72000000"), QStringLiteral("Mat. Especial")}, {QStringLiteral("72000001"), QStringLiteral("Contraste")},
        {QStringLiteral("72000002"), QStringLiteral("Med. Especial")}, {QStringLiteral("72000008"), QStringLiteral("Ortese/Protese")},
        {QStringLiteral("72000009"), QStringLiteral("Sintese/Especial")}};
    return t.value(codamb);
}

QString moeda(util::Currency v)
{
    return v.toBrazilian();
}

QString quantidade(double q)
{
    return QStringLiteral("Total do Grupo: ") + util::formatFloat(QStringLiteral("#,##0.00"), q);
}

}  // namespace WS_UNIDADE
}  // namespace

// `inicio` and `fim` serve both as the bounds of the query and as the period printed in the page
// header. `tratamentos` may be empty; the query then finds no rows and, with printIfEmpty off,
// nothing is printed.
TFicha_ContaGeral::TFicha_ContaGeral(TDados& d, int codigocps, const QList<int>& tratamentos, const QDate& inicio,
                                     const QDate& fim)
    : d_(d), codigocps_(codigocps), tratamentos_(tratamentos), inicio_(inicio), fim_(fim)
{
    using namespace WS_UNIDADE;
    page.setPaper(report::Paper::A4);
    page.margins = {13.5, 10, 5, 15};
    title = QStringLiteral("Relatório do TREVANO");
    printIfEmpty = false;
    CPS = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    // These three are not columns of the query: CPSCalcFields fills them for each row. They are
    // declared before the dataset is opened, and QRGroup2 depends on TIPO.
    CPS->addField(QStringLiteral("DESCRICAO"), db::FieldType::String, 100, db::FieldKind::Calculated);
    CPS->addField(QStringLiteral("UNITARIO"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    CPS->addField(QStringLiteral("TIPO"), db::FieldType::String, 100, db::FieldKind::Calculated);
    CPS->onCalcFields = [this](db::DataSet& ds) { CPSCalcFields(ds); };
    setDataSet(CPS.get());

    auto* cab = addBand(report::BandType::PageHeader, 35.7);
    cab->stretch = false;
    cab->add<report::DataPicture>(QRectF(0, 0, 35, 14), d.Empresas, QStringLiteral("LOGO"));
    auto* titulo = escrito(*cab, 40, 1, 150, QStringLiteral("CONTA DE SERVIÇOS MÉDICOS / HOSPITALARES - AUDITORIA"), 11,
                           report::Bold);
    titulo->geometry.setHeight(6);
    escrito(*cab, 40, 9, 20, QStringLiteral("Convênio"));
    // The text is left empty and the label named, because QuickRepBeforePrint finds the header
    // boxes by these names; a name changed here must be changed there too.
    escrito(*cab, 60, 9, 100, {})->name = QStringLiteral("w_Convenio");
    escrito(*cab, 150, 9, 30, QStringLiteral("Nº do Documento"));
    escrito(*cab, 175, 9, 20, {})->name = QStringLiteral("w_Documento");
    escrito(*cab, 0, 16, 20, QStringLiteral("Prestador"));
    escrito(*cab, 20, 16, 110, {})->name = QStringLiteral("w_Prestador");
    escrito(*cab, 130, 16, 20, QStringLiteral("CNPJ(MF):"));
    escrito(*cab, 150, 16, 40, {})->name = QStringLiteral("w_CNPJ");
    escrito(*cab, 0, 21, 25, QStringLiteral("Entrada/Saída"));
    DataGeral = escrito(*cab, 25, 21, 60, {});
    escrito(*cab, 0, 26, 20, QStringLiteral("Paciente"));
    escrito(*cab, 20, 26, 110, {})->name = QStringLiteral("w_Paciente");
    escrito(*cab, 130, 26, 25, QStringLiteral("Identificação"));
    escrito(*cab, 155, 26, 40, {})->name = QStringLiteral("w_Matricula");
    escrito(*cab, 0, 31, 20, QStringLiteral("Período"));
    Periodo = escrito(*cab, 20, 31, 60, {});

    auto* colunas = addBand(report::BandType::ColumnHeader, 3.7);
    escrito(*colunas, 0, 0, 18, QStringLiteral("Auditoria"), 6, report::Bold);
    escrito(*colunas, 18, 0, 14, QStringLiteral("Qtde"), 6, report::Bold)->alignment = Qt::AlignRight;
    escrito(*colunas, 34, 0, 20, QStringLiteral("Unitário"), 6, report::Bold)->alignment = Qt::AlignRight;
    escrito(*colunas, 56, 0, 22, QStringLiteral("Total"), 6, report::Bold)->alignment = Qt::AlignRight;
    escrito(*colunas, 80, 0, 15, QStringLiteral("Data"), 6, report::Bold);
    escrito(*colunas, 96, 0, 95, QStringLiteral("Descrição do Proceidmento/Serviço/Mat-Med"), 6, report::Bold);

    // The outer group breaks when TRATAMENTO changes and the inner one when TIPO does. Both follow
    // the order of the rows, so the query's ORDER BY must keep each treatment, and within it each
    // kind, together; otherwise a kind would print in pieces with partial subtotals.
    QRGroup1 = addGroup(4.8, report::fieldValue(CPS.get(), QStringLiteral("TRATAMENTO")));
    QRGroup1->name = QStringLiteral("QRGroup1");
    w_Periodo = escrito(*QRGroup1, 0, 0.4, 120, {}, 7, report::Bold);
    w_Via = escrito(*QRGroup1, 125, 0.4, 20, {}, 7);
    w_TipoGuia = escrito(*QRGroup1, 150, 0.4, 40, {}, 7);
    QRGroup1->beforePrint = [this](report::Band&, bool&) { QRGroup1BeforePrint(); };
    QRGroup2 = addGroup(4.8, report::fieldValue(CPS.get(), QStringLiteral("TIPO")));
    QRGroup2->name = QStringLiteral("QRGroup2");
    w_Tipo = escrito(*QRGroup2, 4, 0.4, 120, {}, 7, report::Bold);
    QRGroup2->beforePrint = [this](report::Band&, bool&) {
        tipo_ = {};
        w_Tipo->caption = CPS->field(QStringLiteral("TIPO")).asString();
    };

    auto* det = addBand(report::BandType::Detail, 4.2);
    det->name = QStringLiteral("DetailBand1");
    escrito(*det, 0, 0.2, 18, QStringLiteral("[         ]"));
    auto* qtde = escrito(*det, 18, 0.2, 14, {});
    qtde->name = QStringLiteral("QTDE");
    qtde->alignment = Qt::AlignRight;
    auto* unitario = escrito(*det, 34, 0.2, 20, {});
    unitario->name = QStringLiteral("UNITARIO");
    unitario->alignment = Qt::AlignRight;
    auto* valor = escrito(*det, 56, 0.2, 22, {});
    valor->name = QStringLiteral("VALOR");
    valor->alignment = Qt::AlignRight;
    escrito(*det, 80, 0.2, 15, {})->name = QStringLiteral("DATA");
    auto* descricao = escrito(*det, 96, 0.2, 95, {});
    descricao->name = QStringLiteral("DESCRICAO");
    // A description wider than the column wraps and the label grows, so long item names are not
    // cut.
    descricao->wordWrap = true;
    descricao->autoStretch = true;
    det->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };

    QRBand1 = QRGroup2->addFooter(4.8);
    QRBand1->name = QStringLiteral("QRBand1");
    w_TotalTipo = escrito(*QRBand1, 56, 0.4, 22, {}, 7, report::Bold);
    w_TotalTipo->alignment = Qt::AlignRight;
    w_QtdeTipo = escrito(*QRBand1, 96, 0.4, 80, {}, 7);
    QRBand1->beforePrint = [this](report::Band& b, bool&) { QRBand1BeforePrint(b); };
    QRBand3 = QRGroup1->addFooter(4.8);
    QRBand3->name = QStringLiteral("QRBand3");
    w_TotalPeriodo = escrito(*QRBand3, 56, 0.4, 22, {}, 7, report::Bold);
    w_TotalPeriodo->alignment = Qt::AlignRight;
    w_QtdePeriodo = escrito(*QRBand3, 96, 0.4, 80, {}, 7);
    QRBand3->beforePrint = [this](report::Band&, bool&) {
        w_TotalPeriodo->caption = WS_UNIDADE::moeda(periodo_.valor);
        w_QtdePeriodo->caption = WS_UNIDADE::quantidade(periodo_.quantidade);
    };

    // After the last line geral_ holds the sums of the whole print, since no group header clears
    // it.
    SummaryBand1 = addBand(report::BandType::Summary, 10.6);
    w_TotalGeral = escrito(*SummaryBand1, 56, 0.4, 22, {}, 7, report::Bold);
    w_TotalGeral->alignment = Qt::AlignRight;
    w_QtdeGeral = escrito(*SummaryBand1, 96, 0.4, 80, {}, 7);
    escrito(*SummaryBand1, 130, 5, 15, QStringLiteral("Página"), 6);
    auto* quando = SummaryBand1->add<report::SystemData>(QRectF(145, 5, 40, 3), report::SystemKind::DateTime);
    quando->font = report::font(QStringLiteral("Arial"), 6);
    auto* pagina = SummaryBand1->add<report::SystemData>(QRectF(130, 8, 15, 3), report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), 6);
    w_NomeUsuario = escrito(*SummaryBand1, 145, 8, 45, {}, 6);
    SummaryBand1->beforePrint = [this](report::Band&, bool&) {
        w_TotalGeral->caption = WS_UNIDADE::moeda(geral_.valor);
        w_QtdeGeral->caption = WS_UNIDADE::quantidade(geral_.quantidade);
    };

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    afterPrint = [this](report::Report&) { CPS->close(); };
}

TFicha_ContaGeral::~TFicha_ContaGeral() = default;

// Fills the page header from the datasets as they stand, so CPS1 must be on the row of codigocps_,
// with Convenio and Empresas on its plan and company, before printing starts. Then it clears the
// sums and opens the query for this print.
void TFicha_ContaGeral::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    w_NomeUsuario->caption = TextoDaGuia(*d_.Vendedor, "A_NOME");
    const QDate saida = cps.field(QStringLiteral("DATASAIDA")).asDateTime().date();
    // A stay with no discharge date shows the entry date alone, without the word that would lead
    // to a second one.
    DataGeral->caption = curta(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date())
                         + (saida.isValid() ? QStringLiteral(" até ") + curta(saida) : QString());
    Periodo->caption = curta(inicio_) + QStringLiteral(" até ") + curta(fim_);
    auto rotulo = [](report::Band* b, const char* nome) {
        return static_cast<report::Label*>(b->control(QString::fromLatin1(nome)));
    };
    report::Band* cab = band(report::BandType::PageHeader);
    rotulo(cab, "w_Convenio")->caption =
        TextoDaGuia(*d_.Convenio, "CONVENIO") + QStringLiteral(" - ") + TextoDaGuia(*d_.Convenio, "A_NOME");
    rotulo(cab, "w_Documento")->caption = TextoDaGuia(cps, "CODIGOCPS");
    rotulo(cab, "w_Prestador")->caption = TextoDaGuia(*d_.Empresas, "RAZAOSOCIAL");
    rotulo(cab, "w_CNPJ")->caption = TextoDaGuia(*d_.Empresas, "CNPJ");
    rotulo(cab, "w_Paciente")->caption =
        TextoDaGuia(cps, "CODIGOPAC") + QStringLiteral(" - ") + TextoDaGuia(cps, "A_NOME");
    rotulo(cab, "w_Matricula")->caption = TextoDaGuia(cps, "MATRICULA");
    // All three sums are cleared for each print; without this a second print of the same form
    // would add to the grand total of the first.
    tipo_ = periodo_ = geral_ = {};

    // The charged items of both accounts, a line per item, date and unit value; no
    // treatment ticked gives nothing.
    QStringList lista;
    // Each treatment gets a parameter of its own. Two of them give IN (:T0, :T1, 0); none gives IN
    // (0) AND 1 = 0, where the closing 0 keeps the list valid SQL and the false condition keeps
    // the rows out.
    for (int i = 0; i < tratamentos_.size(); ++i)
        lista << QStringLiteral(":T%1").arg(i);
    lista << QStringLiteral("0");
    const QString dosPeriodos = QStringLiteral("I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO IN (%1)%2")
                                    .arg(lista.join(QStringLiteral(", ")),
                                         tratamentos_.isEmpty() ? QStringLiteral(" AND 1 = 0") : QString());
    // An empty or NULL COBRAR counts as charged, like 'S'. QUANTIDADE > 0 also protects the
    // division by QUANTIDADE in the first select. Comparing A_DATA as a plain date makes the last
    // day count whole, whatever hour the item carries.
    const QString cobrados = QStringLiteral(" AND (I.COBRAR = 'S' OR I.COBRAR = '' OR I.COBRAR IS NULL) AND I.QUANTIDADE > 0"
                                            " AND CAST(I.A_DATA AS DATE) BETWEEN :INICIO AND :FIM");
    CPS->close();
    // Services and materials are brought to one set of columns. In INTER3 VALOR is the line's
    // total, so the unit value is VALOR / QUANTIDADE; in INTER32 VALOR is already the unit value
    // and TOTAL the line's. The outer select adds up rows alike in treatment, professional, item,
    // date and unit value: two lines of 2 at 5.00 become QTDE 4 and VALOR 20.00, while one at 6.00
    // stays apart. UNION ALL keeps equal rows, which are separate charges and must both be summed.
    CPS->sql().setLines({
        QStringLiteral("SELECT X.TRATAMENTO, X.A_MEDICOS, X.CODIGOSERV, X.CODIGOAMB, X.CPSDHE, X.DATA, X.MATNOME,"),
        QStringLiteral("  X.SERVNOME, X.A_TIPO, X.MATCODAMB, X.UNIT, X.MEDNOME, SUM(X.QUANTIDADE) AS QTDE, SUM(X.VALOR) AS VALOR"),
        QStringLiteral("FROM (SELECT I.TRATAMENTO, I.A_MEDICOS, I.CODIGOSERV, I.CODIGOAMB, CAST('S' AS VARCHAR(1)) AS CPSDHE,"),
        QStringLiteral("  CAST(I.A_DATA AS DATE) AS DATA, CAST(NULL AS VARCHAR(50)) AS MATNOME, S.A_NOME AS SERVNOME,"),
        QStringLiteral("  S.A_TIPO, CAST(NULL AS VARCHAR(8)) AS MATCODAMB, CAST(I.VALOR / I.QUANTIDADE AS NUMERIC(15, 2)) AS UNIT,"),
        QStringLiteral("  M.A_NOME AS MEDNOME, I.QUANTIDADE, I.VALOR"),
        QStringLiteral("  FROM INTER3 I LEFT JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV"),
        QStringLiteral("  LEFT JOIN MEDICOS M ON M.A_MEDICOS = I.A_MEDICOS"),
        QStringLiteral("  WHERE ") + dosPeriodos + cobrados,
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT I.TRATAMENTO, I.A_MEDICOS, I.CODIGOMM, MT.A_CODAMB, 'M', CAST(I.A_DATA AS DATE), MT.A_NOME,"),
        QStringLiteral("  NULL, NULL, MT.A_CODAMB, CAST(I.VALOR AS NUMERIC(15, 2)), M.A_NOME, I.QUANTIDADE, I.TOTAL"),
        QStringLiteral("  FROM INTER32 I JOIN MATMED MT ON MT.CODIGOMM = I.CODIGOMM"),
        QStringLiteral("  LEFT JOIN MEDICOS M ON M.A_MEDICOS = I.A_MEDICOS"),
        QStringLiteral("  WHERE ") + dosPeriodos + cobrados + QStringLiteral(") X"),
        QStringLiteral("GROUP BY X.TRATAMENTO, X.A_MEDICOS, X.CODIGOSERV, X.CODIGOAMB, X.CPSDHE, X.DATA, X.MATNOME,"),
        QStringLiteral("  X.SERVNOME, X.A_TIPO, X.MATCODAMB, X.UNIT, X.MEDNOME"),
        QStringLiteral("ORDER BY X.TRATAMENTO, X.A_TIPO, X.MATCODAMB, X.SERVNOME, X.MATNOME, X.DATA"),
    });
    CPS->param(QStringLiteral("CODIGOINT")).setValue(codigocps_);
    for (int i = 0; i < tratamentos_.size(); ++i)
        CPS->param(QStringLiteral("T%1").arg(i)).setValue(tratamentos_.at(i));
    CPS->param(QStringLiteral("INICIO")).setValue(inicio_);
    CPS->param(QStringLiteral("FIM")).setValue(fim_);
    CPS->open();
}

// Derives the printed texts of a row. MATNOME is NULL on service rows, so it decides between the
// material's name and the service's.
void TFicha_ContaGeral::CPSCalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    const QString material = TextoDaGuia(ds, "MATNOME");
    const QString tipo = TextoDaGuia(ds, "A_TIPO");
    QString descricao = material.isEmpty() ? TextoDaGuia(ds, "SERVNOME") : material;
    // The name in brackets fits the whole line, because the query groups by A_MEDICOS and so does
    // not merge the items of two professionals.
    if (tipo == QStringLiteral("H") || tipo == QStringLiteral("V"))
        descricao += QStringLiteral(" (") + TextoDaGuia(ds, "MEDNOME") + QStringLiteral(")");
    ds.field(QStringLiteral("DESCRICAO")).setValue(descricao);
    const double qtde = ds.field(QStringLiteral("QTDE")).asFloat();
    // The unit value is worked out again from the summed line: VALOR 20.00 over QTDE 6 gives
    // 3.333, although the query grouped by a unit value rounded to two decimals. Without a
    // quantity it is NULL, and the detail band then prints an empty cell.
    ds.field(QStringLiteral("UNITARIO")).setValue(qtde > 0 ? QVariant(ds.field(QStringLiteral("VALOR")).asFloat() / qtde) : QVariant());
    // A listed material code wins over the service letter.
    const QString doMaterial = tipoDoMaterial(TextoDaGuia(ds, "MATCODAMB"));
    ds.field(QStringLiteral("TIPO")).setValue(doMaterial.isEmpty() ? tipoDoServico(tipo) : doMaterial);
}

// Writes the treatment's heading from an INTER2 row, read with a query of its own because the
// report's rows do not carry these columns. CPS stands on a row of the new group here, which gives
// the treatment to look up.
void TFicha_ContaGeral::QRGroup1BeforePrint()
{
    using namespace WS_UNIDADE;
    periodo_ = {};
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 T.TRATAMENTO, T.NOME, I.A_DATA, I.A_HORA, I.A_DATAFIM, I.A_HORAFIM, I.TIPOGUIA, I.A_VIA\n"
                            "FROM INTER2 I LEFT JOIN TRATAMENTO T ON T.TRATAMENTO = I.TRATAMENTO\n"
                            "WHERE I.CODIGOINT = :CPS AND I.TRATAMENTO = :TRATAMENTO"));
    q.param(QStringLiteral("CPS")).setValue(codigocps_);
    q.param(QStringLiteral("TRATAMENTO")).setValue(CPS->field(QStringLiteral("TRATAMENTO")).value());
    q.execute();
    // Cleared first, because the labels are reused by each group: a treatment without an INTER2
    // row would otherwise show the heading of the one before.
    w_Periodo->caption.clear();
    w_Via->caption.clear();
    w_TipoGuia->caption.clear();
    if (!q.next())
        return;
    auto hora = [](const QVariant& v) { return v.toDateTime().time().toString(QStringLiteral("hh:mm")); };
    w_Periodo->caption = q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString() + QStringLiteral("   Data: ")
                         + curta(q.value(2).toDateTime().date()) + QLatin1Char(' ') + hora(q.value(3))
                         + QStringLiteral(" até ") + curta(q.value(4).toDateTime().date()) + QLatin1Char(' ')
                         + hora(q.value(5));
    const QString via = q.value(7).toString().trimmed();
    // A_VIA 2 prints 50% and 1 prints 70%; any other value, an empty one included, prints 100%.
    // The guide type below falls back to "Enf." in the same way.
    w_Via->caption = via == QStringLiteral("2") ? QStringLiteral("50%") : via == QStringLiteral("1") ? QStringLiteral("70%")
                                                                                                       : QStringLiteral("100%");
    const QString guia = q.value(6).toString().trimmed();
    w_TipoGuia->caption = QStringLiteral("Guia: ")
                          + (guia == QStringLiteral("2") ? QStringLiteral("Apto")
                             : guia == QStringLiteral("+") ? QStringLiteral("UTI")
                                                           : QStringLiteral("Enf."));
    q.close();
}

// Fills the line from the current row, then adds it to the sums. It must run once for each row
// printed, as a second call for the same row would count the item twice.
void TFicha_ContaGeral::DetailBand1BeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& ds = *CPS;
    report::Band* det = detail();
    auto rotulo = [det](const char* nome) { return static_cast<report::Label*>(det->control(QString::fromLatin1(nome))); };
    const double qtde = ds.field(QStringLiteral("QTDE")).asFloat();
    const util::Currency valor = util::Currency::fromDouble(ds.field(QStringLiteral("VALOR")).asFloat());
    rotulo("QTDE")->caption = util::formatFloat(QStringLiteral("#,##0.##"), qtde);
    const QVariant unitario = ds.field(QStringLiteral("UNITARIO")).value();
    rotulo("UNITARIO")->caption = unitario.isNull() ? QString() : util::formatFloat(QStringLiteral("#,##0.00"), unitario.toDouble());
    rotulo("VALOR")->caption = moeda(valor);
    rotulo("DATA")->caption = curta(ds.field(QStringLiteral("DATA")).asDateTime().date());
    rotulo("DESCRICAO")->caption = ds.field(QStringLiteral("DESCRICAO")).asString();
    // One pass feeds all three levels. For two kinds of 3 and 1 lines in one treatment,
    // tipo_.itens ends at 3 and then at 1, while periodo_.itens reaches 4.
    for (Soma* s : {&tipo_, &periodo_, &geral_}) {
        s->valor += valor;
        s->quantidade += qtde;
        ++s->itens;
    }
    // A kind of one line leaves the footer at height 0, so each detail line gives it back its
    // height before the next footer is due.
    QRBand1->height = 4.8;
}

// `itens` counts printed lines, not quantities: one line with QTDE 5 gets no subtotal, two lines
// of 1 do. Both branches set the height, since the same band serves each group.
void TFicha_ContaGeral::QRBand1BeforePrint(report::Band& band)
{
    // A kind of one item needs no subtotal.
    if (tipo_.itens <= 1) {
        band.height = 0;
        return;
    }
    band.height = 4.8;
    w_TotalTipo->caption = WS_UNIDADE::moeda(tipo_.valor);
    w_QtdeTipo->caption = WS_UNIDADE::quantidade(tipo_.quantidade);
}
