// The vital-sign entries of the prescription's attendance and their fluid balance, each
// entry's and the stay's.
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

// The drain columns of EVOLUCAOENF. The record reader, the entry's total, the accumulated query
// and the grid's SELECT all walk this list, so a column added here reaches all four. The names go
// into the SQL as they stand, so each must exist in the table.
constexpr const char* drenosNotaMed[] = {"DRENOTORAXD",   "DRENOTORAXE",   "DRENOBLAKED",    "DRENOBLAKEE",
                                         "DRENOPENROSED", "DRENOPENROSEE", "DVE",            "VAC",
                                         "DRENOTUBULARD", "DRENOTUBULARE", "DRENOPORTOVACD", "DRENOPORTOVACE"};

// Decides only which grid titles are highlighted. The balances name the same four columns
// themselves, so a new kind of gain has to be added there as well.
bool ehGanho(const char* coluna)
{
    for (const char* g : {"VO", "IV", "MED", "SANGUE"})
        if (qstrcmp(g, coluna) == 0)
            return true;
    return false;
}

// A column that is absent from the map or null converts to 0, so a measure nobody filled in
// neither adds to nor takes from a balance.
int valorDe(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toInt();
}

// Copies the current record's balance columns into the map BalancoDaEntrada takes. A column the
// dataset lacks is left out of the map and so counts as 0.
QVariantMap linhaDoDataSet(db::DataSet& ds)
{
    QVariantMap linha;
    for (const char* c : {"VO", "IV", "MED", "SANGUE", "DIURESE", "GI", "HEMODIALISE"})
        if (db::Field* f = ds.findField(QString::fromLatin1(c)))
            linha.insert(QString::fromLatin1(c), f->value());
    for (const char* c : drenosNotaMed)
        if (db::Field* f = ds.findField(QString::fromLatin1(c)))
            linha.insert(QString::fromLatin1(c), f->value());
    return linha;
}

}  // namespace WS_UNIDADE
}  // namespace

// Gains minus losses of one entry. With VO 500, IV 1000, DIURESE 800, GI 100, DRENOBLAKED 50 and
// HEMODIALISE 300, totalDreno is 50 and balanco is 1500 - 800 - 100 - 50 - 300 = 250.
BalancoEntrada BalancoDaEntrada(const QVariantMap& linha)
{
    namespace d = WS_UNIDADE;
    BalancoEntrada b;
    for (const char* c : d::drenosNotaMed)
        b.totalDreno += d::valorDe(linha, c);
    const int ganhos = d::valorDe(linha, "VO") + d::valorDe(linha, "IV") + d::valorDe(linha, "MED") +
                       d::valorDe(linha, "SANGUE");
    b.balanco = qint16(ganhos - d::valorDe(linha, "DIURESE") - d::valorDe(linha, "GI") - b.totalDreno -
                       d::valorDe(linha, "HEMODIALISE"));
    return b;
}

// Lets the database add up the attendance's rows and gives each sum the name of its column, so the
// single result row can be read by BalancoDaEntrada like an ordinary entry. With no rows the sums
// are null and everything comes out as 0.
BalancoEntrada BalancoAcumuladoNotaMed(db::Database& banco, db::Transaction* tr, int codigocps)
{
    namespace d = WS_UNIDADE;
    QStringList colunas;
    for (const char* c : {"VO", "IV", "MED", "SANGUE", "DIURESE", "GI"})
        colunas << QStringLiteral("SUM(%1) AS %1").arg(QString::fromLatin1(c));
    for (const char* c : d::drenosNotaMed)
        colunas << QStringLiteral("SUM(%1) AS %1").arg(QString::fromLatin1(c));
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM EVOLUCAOENF WHERE CODIGOCPS = :C"));
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.execute();
    QVariantMap soma;
    if (q.next()) {
        for (const auto& c : q.columns())
            soma.insert(c.name, q.value(c.name));
        q.close();
    }
    // Called here for totalDreno; the balance it computes is replaced below. With gains of 3000,
    // DIURESE 1200, GI 100 and drains 200, the stay's balance is 1500.
    BalancoEntrada b = BalancoDaEntrada(soma);
    // The accumulated sum leaves haemodialysis out; no cast to 16 bits over a whole stay.
    const int ganhos = d::valorDe(soma, "VO") + d::valorDe(soma, "IV") + d::valorDe(soma, "MED") +
                       d::valorDe(soma, "SANGUE");
    b.balanco = ganhos - (d::valorDe(soma, "DIURESE") + d::valorDe(soma, "GI")) - b.totalDreno;
    return b;
}

// Builds the dataset, its calculated fields and the grid, but opens nothing: AbreSinaisVitais does
// that for the attendance on screen. Without the tab it returns before creating the dataset, which
// AbreSinaisVitais checks for.
void TEvolucoesNotaMed::CriaSinaisVitais()
{
    namespace d = WS_UNIDADE;
    QWidget* aba = form_.TabSinaisVitais();
    if (!aba)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    Evolucao = new db::DataSet(c.Fatura, c.TransFatura, this);
    Evolucao->setObjectName(QStringLiteral("Evolucao"));
    QStringList drenos;
    for (const char* dreno : d::drenosNotaMed)
        drenos << QStringLiteral("E.") + QString::fromLatin1(dreno);
    Evolucao->sql().setLines({
        QStringLiteral("SELECT E.EVOLUCAO, E.CODIGOCPS, E.DATAHORA, E.TEMPERATURA, E.FR, E.FC, E.PAS, E.PAD, E.PAM, E.PIC, "
                       "E.SO2, E.GLICEMIA, E.DOR, E.VO, E.IV, E.MED, E.SANGUE, E.DIURESE, E.HEMODIALISE, E.GI, "
                       "E.DEJECAO, E.SONOLENCIA, E.AGITACAO, E.NECESSITAO2, E.CONFUSAOMENTAL, E.COMA, E.DISPNEIA, "
                       "E.IMPRESSO, U.A_NOME, ") +
            drenos.join(QStringLiteral(", ")),
        QStringLiteral("FROM EVOLUCAOENF E INNER JOIN USUARIOS U ON (U.CODIGO = E.USER1)"),
        QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS AND E.TIPO = '7' AND E.CONTEUDO = 'SINAIS VITAIS'"),
        QStringLiteral("ORDER BY E.DATAHORA DESC"),
    });
    Evolucao->param(QStringLiteral("CODIGOCPS")).setValue(0);
    // These two are not in the SELECT; onCalcFields fills them for each record, and the grid shows
    // them under the same names as stored columns.
    Evolucao->addField(QStringLiteral("TOTALDRENO"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Evolucao->addField(QStringLiteral("BALANCO"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Evolucao->onCalcFields = [](db::DataSet& ds) {
        // A record without an attendance keeps its totals blank instead of showing a balance of 0.
        if (ds.field(QStringLiteral("CODIGOCPS")).isNull())
            return;
        const BalancoEntrada b = BalancoDaEntrada(d::linhaDoDataSet(ds));
        ds.field(QStringLiteral("TOTALDRENO")).setValue(b.totalDreno);
        ds.field(QStringLiteral("BALANCO")).setValue(b.balanco);
    };
    // The formats belong to fields of the opened result, so they are set again after each open.
    Evolucao->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATAHORA")).displayFormat = QStringLiteral("dd/mm hh:nn");
        for (const char* campo : {"TEMPERATURA", "PAM"})
            ds.field(QString::fromLatin1(campo)).displayFormat = QStringLiteral("0.0");
    };
    xEvolucao = new db::DataSource(Evolucao, this);

    auto* l = new QVBoxLayout(aba);
    auto* painel = new QFrame(aba);
    painel->setObjectName(QStringLiteral("PanelSinaisVitais"));
    auto* lp = new QHBoxLayout(painel);
    auto* titulo = new QLabel(QStringLiteral("Controle dos Dados Vitais"), painel);
    titulo->setObjectName(QStringLiteral("PanelTituloSinaisVitais"));
    lp->addWidget(titulo);
    lp->addStretch();
    lp->addWidget(new QLabel(QStringLiteral("GANHOS"), painel));
    lp->addWidget(new QLabel(QStringLiteral("PERDAS"), painel));
    lp->addWidget(new QLabel(QStringLiteral("Acumulado Balanço Hidrico:"), painel));
    LabelAcumulado = new QLabel(painel);
    LabelAcumulado->setObjectName(QStringLiteral("LabelAcumulado"));
    lp->addWidget(LabelAcumulado);
    l->addWidget(painel);
    GridSinaisVitais = new ui::DBGrid(xEvolucao, aba);
    GridSinaisVitais->setObjectName(QStringLiteral("GridSinaisVitais"));
    GridSinaisVitais->setEditingEnabled(false);
    // The order here is the order on screen. Each first name must be a column of the SELECT above
    // or one of the calculated fields.
    const std::pair<const char*, const char*> colunas[] = {
        {"DATAHORA", "Data e Hora"}, {"TEMPERATURA", "Temp."}, {"FR", "FR"}, {"FC", "FC"}, {"PAS", "PAS"},
        {"PAD", "PAD"}, {"PAM", "PAM"}, {"PIC", "PIC"}, {"SO2", "SO2"}, {"GLICEMIA", "Glicemia"}, {"DOR", "Dor"},
        {"VO", "VO/SNE"}, {"IV", "IV"}, {"MED", "MED"}, {"SANGUE", "Sangue"}, {"DIURESE", "Diur"},
        {"HEMODIALISE", "HD"}, {"GI", "GI"}, {"TOTALDRENO", "Drenos"}, {"BALANCO", "Balanço"},
        {"DEJECAO", "Dejeções"}, {"SONOLENCIA", "Sonolência"}, {"AGITACAO", "Agitação"}, {"NECESSITAO2", "Nec. O2"},
        {"CONFUSAOMENTAL", "Conf. Mental"}, {"COMA", "Coma"}, {"DISPNEIA", "Dispneia"}, {"IMPRESSO", "Impresso"},
        {"A_NOME", "Usuário"},
    };
    // Bold text is wider, so the gains' titles are measured with a bold copy of the header's own
    // font; measured in the normal one they could be cut off.
    QFont negrito = GridSinaisVitais->horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics medidaNormal(GridSinaisVitais->horizontalHeader()->font());
    const QFontMetrics medidaNegrito(negrito);
    for (const auto& [campo, tituloColuna] : colunas) {
        const QString texto = QString::fromUtf8(tituloColuna);
        const bool ganho = d::ehGanho(campo);
        // Short measures: each column as wide as its title reads whole.
        const int largura = (ganho ? medidaNegrito : medidaNormal).horizontalAdvance(texto) + 12;
        // The user's name gets a fixed 200 pixels because its contents are longer than its title.
        // The others never go below 36: a title 14 pixels wide gives 14 + 12 = 26 and is raised to
        // 36, one of 50 gives 62.
        ui::GridColumn& coluna = GridSinaisVitais->addColumn(QString::fromLatin1(campo), texto,
                                                        qstrcmp(campo, "A_NOME") == 0 ? 200 : qMax(largura, 36));
        // The gains stand out from the losses: white bold titles on green.
        if (ganho) {
            coluna.titleColor = QColor(0, 128, 0);
            coluna.titleFontColor = Qt::white;
            coluna.titleBold = true;
        }
    }
    l->addWidget(GridSinaisVitais, 1);
    // The grid and the label die with the tab while this object may live on. Clearing the pointers
    // lets AbreSinaisVitais skip the label; the dataset has this object as owner and is not
    // affected.
    connect(aba, &QObject::destroyed, this, [this] {
        GridSinaisVitais = nullptr;
        LabelAcumulado = nullptr;
    });
}

// Reloads the entries for the header's attendance. The dataset is closed before the parameter
// changes, so that the open runs the query with the new value.
void TEvolucoesNotaMed::AbreSinaisVitais()
{
    if (!Evolucao)
        return;
    const int cps = atendimentoDoCabecalho();
    Evolucao->close();
    Evolucao->param(QStringLiteral("CODIGOCPS")).setValue(cps);
    Evolucao->open();
    // The stay's sum is queried only when the attendance differs from the one last summed;
    // otherwise the label shows the kept value.
    if (cps != atendimentoAcumulado_) {
        acumulado = BalancoAcumuladoNotaMed(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura, cps);
        atendimentoAcumulado_ = cps;
    }
    if (LabelAcumulado)
        LabelAcumulado->setText(QString::number(acumulado.balanco));
}

