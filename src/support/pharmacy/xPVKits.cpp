// The kit lines, the contents of the current kit, and a kit's contents added as items.
#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xConsultaKits.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xLinhaDoPedido.h"
#include "support/pharmacy/xPVChecaProduto.h"

#include <QSpinBox>
#include <QTabWidget>
#include <vector>

namespace {

// The kit grid sorts by these columns of PV3 only.
constexpr const char* kOrdemKits[] = {"SEQUENCIA", "KIT", "QUANTIDADE", "NOMEKIT"};
// Zero-based index of the ORDER BY in the three lines CriaKits gives to PV3; it must move with
// them.
constexpr int kLinhaOrdemKits = 2;

}  // namespace

// Builds the kit lines, which hang on the request like the items, and a second dataset showing
// what the current kit holds. xPV1 must exist beforehand.
void TCad_PV::CriaKits()
{
    auto* banco = Dados->conexoes().Almoxa;
    auto* trans = Dados->conexoes().TransAlmoxa;
    PV3 = new db::DataSet(banco, trans, this);
    PV3->setObjectName(QStringLiteral("PV3"));
    PV3->sql().setLines({QStringLiteral("SELECT * FROM PV3"), QStringLiteral("WHERE NUMERO = :NUMERO"),
                         QStringLiteral("ORDER BY SEQUENCIA")});
    PV3->setUpdateTable(QStringLiteral("PV3"), QStringLiteral("SEQUENCIA"));
    PV3->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_PV3"));
    xPV3 = new db::DataSource(PV3, this);
    PV3->setMasterSource(xPV1);

    db::DataSet& k = *PV3;
    k.addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    k.addField(QStringLiteral("NUMERO"), db::FieldType::Integer).required = true;
    db::Field& kit = k.addField(QStringLiteral("KIT"), db::FieldType::Integer);
    // KIT and QUANTIDADE are required fields, which covers an empty kit that ValidaKit lets
    // through.
    kit.required = true;
    kit.displayLabel = QStringLiteral("Kit");
    kit.onValidate = [this](db::Field& f) { ValidaKit(f); };
    db::Field& quantidade = k.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Integer);
    quantidade.required = true;
    quantidade.displayLabel = QStringLiteral("Quant.");
    k.addField(QStringLiteral("NOMEKIT"), db::FieldType::String, 60).displayLabel = QString::fromUtf8("Descrição do Kit");
    // False leaves out the authorisation check that item lines go through.
    k.beforeInsert = [this](db::DataSet&) { GuardaNovaLinha(false); };
    k.onNewRecord = [this](db::DataSet& ds) { CarimbaLinha(ds, true); };
    k.beforeEdit = [this](db::DataSet&) { GuardaEdicao(); };
    k.afterEdit = [this](db::DataSet& ds) { CarimbaLinha(ds, false); };
    k.beforeDelete = [this](db::DataSet&) { GuardaEdicao(); };
    k.afterPost = [this](db::DataSet& ds) { DepoisDeGravarLinha(ds, "SEQUENCIA"); };
    k.afterDelete = [](db::DataSet&) { Dados->conexoes().TransAlmoxa->commitWork(); };

    // Kit contents come from the main database, not the stock one, and have no update table
    // because they are only displayed.
    ConteudoKit = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    ConteudoKit->sql().setLines({QStringLiteral("SELECT P.CODIGO, M.A_NOME, P.QUANTIDADE, P.DISPENSAR FROM PACOTE2 P"),
                                 QStringLiteral("LEFT JOIN MATMED M ON (M.CODIGOMM = P.CODIGO)"),
                                 QStringLiteral("WHERE P.PACOTE = :PACOTE ORDER BY M.A_NOME")});
    ConteudoKit->addField(QStringLiteral("DISPENSAR"), db::FieldType::String, 1).displayLabel =
        QStringLiteral("Dispensar?");
    ConteudoKit->addField(QStringLiteral("Total"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    // The total is the amount in one kit times the number of kits on the current line: 2 units in
    // a kit ordered 3 times show 6. Without a current line the factor is 0.
    ConteudoKit->onCalcFields = [this](db::DataSet& ds) {
        const int vezes = PV3->active() && !PV3->isEmpty() ? PV3->field(QStringLiteral("QUANTIDADE")).asInteger() : 0;
        ds.field(QStringLiteral("Total")).setValue(ds.field(QStringLiteral("QUANTIDADE")).asFloat() * vezes);
    };
    xConteudoKit = new db::DataSource(ConteudoKit, this);
    // The contents are reloaded as the kit line changes, but only while the kit tab is showing,
    // which spares a query per row otherwise. The null test covers events that arrive before the
    // pages are built.
    connect(xPV3, &db::DataSource::recordChanged, this, [this] {
        if (PageControl2 && PageControl2->currentWidget() == TabKits)
            AbreConteudoKit();
    });
}

// Checks the kit against the request's data and stores the name it returns in the line. NOMEKIT is
// a column of PV3 itself, so the name is saved with the row and not joined on reading.
void TCad_PV::ValidaKit(db::Field& campo)
{
    if (campo.isNull())
        return;
    PV3->field(QStringLiteral("NOMEKIT")).setValue(farmacia::ChecaKitDaLinha(DestinoDaLinha(), campo.asInteger()));
}

void TCad_PV::IncluirKitClick()
{
    PageControl2->setCurrentWidget(TabKits);
    PV3->append();
    GradeKits->setFocus();
}

// Puts the chosen kit and count into the line but does not post it; that happens on leaving the
// grid or by another save. Cancelling the search leaves the line alone.
void TCad_PV::ConsultaKit(const QString& tecla)
{
    TConsultaKits* c = CriaConsultaKits(this);
    c->Label3->setText(QStringLiteral("Kits"));
    c->TeclaInicial = tecla;
    if (c->ShowModalParts() != 1 || c->Pacote() == 0)
        return;
    const int pacote = c->Pacote();
    const int vezes = c->edKit->value();
    db::DataSet& k = *PV3;
    farmacia::LinhaParaEscolha(k);
    k.field(QStringLiteral("KIT")).setValue(pacote);
    k.field(QStringLiteral("QUANTIDADE")).setValue(vezes);
}

// Same rule as for items: the row is posted only when kit and quantity are both present.
void TCad_PV::SaiDaGradeKits()
{
    db::DataSet& k = *PV3;
    if ((k.state() == db::State::Insert || k.state() == db::State::Edit) && !k.field(QStringLiteral("KIT")).isNull() &&
        !k.field(QStringLiteral("QUANTIDADE")).isNull())
        k.post();
}

// The query is closed first so that it runs again with the new kit. With no kit line the parameter
// is 0, so the previous kit's contents do not stay on screen.
void TCad_PV::AbreConteudoKit()
{
    ConteudoKit->close();
    ConteudoKit->param(QStringLiteral("PACOTE"))
        .setValue(PV3->active() && !PV3->isEmpty() ? PV3->field(QStringLiteral("KIT")).asInteger() : 0);
    ConteudoKit->open();
}

// Adds a kit's contents as ordinary items instead of a kit line. PV2 must be in browse state,
// since each item added appends a row and would collide with one being edited.
void TCad_PV::InsereConteudoKit()
{
    if (!PV2->active() || PV2->state() != db::State::Browse)
        return;
    TConsultaKits* c = CriaConsultaKits(this);
    c->Label3->setText(QStringLiteral("Kits"));
    if (c->ShowKits() != 1 || c->Pacote() == 0)
        return;
    AdicionaConteudoKit(c->Pacote(), c->edKit->value());
}

// Returns how many items were really added. A kit of 3 products taken 2 times tries 6 appends; if
// one product is refused both times, the result is 4. Repeated kits give repeated lines, not one
// line with a multiplied quantity.
int TCad_PV::AdicionaConteudoKit(int pacote, int vezes)
{
    if (vezes <= 0)
        return 0;
    struct Conteudo {
        int codigo;
        double quantidade;
    };
    // The list is read in full and the statement ends with its block before the first item is
    // added, because the item checks use the same main connection and transaction.
    std::vector<Conteudo> conteudo;
    {
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT CODIGO, QUANTIDADE FROM PACOTE2 WHERE PACOTE = :P ORDER BY INDICE"));
        q.param(QStringLiteral("P")).setValue(pacote);
        q.execute();
        while (q.next())
            conteudo.push_back({q.value(0).toInt(), q.value(1).toDouble()});
    }
    int adicionados = 0;
    // The lambda counts into adicionados by reference, so the returned number relies on EmLote
    // having run it before coming back.
    EmLote([&] {
        for (int vez = 0; vez < vezes; ++vez)
            for (const Conteudo& c : conteudo)
                if (AdicionaItem(c.codigo, c.quantidade))
                    ++adicionados;
    });
    return adicionados;
}

// Works like OrdenaItens, with the column name itself as the sort expression, since PV3 is read
// without joins. Only names from kOrdemKits reach the SQL text.
void TCad_PV::OrdenaKits(int coluna)
{
    if (!PV3->active() || PV3->state() != db::State::Browse)
        return;
    if (coluna < 0 || coluna >= int(GradeKits->columns().size()))
        return;
    const QString campo = GradeKits->columns()[size_t(coluna)]->fieldName.toUpper();
    const char* escolhida = nullptr;
    for (const char* c : kOrdemKits)
        if (campo == QLatin1String(c))
            escolhida = c;
    if (!escolhida)
        return;
    // The same column again reverses the direction; a different one starts ascending.
    descKits_ = coluna == colunaKits_ ? !descKits_ : false;
    colunaKits_ = coluna;
    PV3->sql().setLine(kLinhaOrdemKits, QStringLiteral("ORDER BY ") + QLatin1String(escolhida) +
                                            (descKits_ ? QStringLiteral(" DESC") : QString()));
    PV3->reopen();
}
