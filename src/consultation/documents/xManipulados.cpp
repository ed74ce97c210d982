/*
 * Keeps the compounded formulas of the current attendance and the list of products they are chosen
 * from. The two data sets live on different connections: the formulas follow CPS1 through its data
 * source, and EscolheProduto copies a product into the current formula row without posting it.
 * Posting or deleting commits at once and reopens the formulas.
 */
#include "consultation/documents/xManipulados.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

TManipulados::TManipulados(TDados& dados) : dados_(dados)
{
    const TDados::Conexoes& c = dados.conexoes();
    CPSManipulado = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    CPSManipulado->sql().setText(QStringLiteral(
        "SELECT INDICE, CODIGOCPS, MANIPULADO, DESCRICAO, DATA, OBS, QTDE, TEXTO FROM CPSMANIPULADO "
        "WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"));
    CPSManipulado->setUpdateTable(QStringLiteral("CPSMANIPULADO"), QStringLiteral("INDICE"));
    CPSManipulado->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSMANIPULADO"));
    CPSManipulado->setMasterSource(dados.xCPS1);
    xCPSManipulado = std::make_unique<db::DataSource>(CPSManipulado.get());
    // The attendance code is read from the row CPS1 stands on at that moment, so CPS1 must be
    // positioned before a row is added. The date is stored with midnight as its time.
    CPSManipulado->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("CODIGOCPS")).setAsInteger(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
        ds.field(QStringLiteral("QTDE")).setAsInteger(1);
    };
    CPSManipulado->afterPost = [this](db::DataSet& ds) { gravaEReabre(ds); };
    CPSManipulado->afterDelete = [this](db::DataSet& ds) { gravaEReabre(ds); };

    Manipulados = std::make_unique<db::DataSet>(c.Almoxa, c.TransAlmoxa);
    Manipulados->sql().setText(QStringLiteral(
        "SELECT INDICE, DESCRICAO, OBSERVACAO FROM MANIPULADO WHERE ATIVO = 'S' AND INDICE >= 0 ORDER BY DESCRICAO"));
}

TManipulados::~TManipulados() = default;

bool TManipulados::EscolheProduto(int indice)
{
    // The product list is opened on first use and stays open for later choices.
    if (!Manipulados->active())
        Manipulados->open();
    if (!Manipulados->locate(QStringLiteral("INDICE"), indice))
        return false;
    db::DataSet& m = *CPSManipulado;
    if (!m.active())
        m.open();
    // A row being inserted is left in that state, so the choice completes the new row; a row
    // merely being browsed is put in edit first.
    if (m.state() == db::State::Browse)
        m.edit();
    m.field(QStringLiteral("DESCRICAO")).setAsString(Manipulados->field(QStringLiteral("DESCRICAO")).asString());
    m.field(QStringLiteral("TEXTO")).setAsBytes(Manipulados->field(QStringLiteral("OBSERVACAO")).asBytes());
    m.field(QStringLiteral("MANIPULADO")).setAsInteger(indice);
    return true;
}

void TManipulados::Exclui()
{
    if (!CPSManipulado->active() || CPSManipulado->isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Deseja apagar o item selecionado?"), ui::Warning))
        CPSManipulado->remove();
}

// Commits before reading the rows again. The bookmark has to be taken before the close, and it is
// checked after the reopening because the row may no longer be there.
void TManipulados::gravaEReabre(db::DataSet& ds)
{
    dados_.conexoes().TransFatura->commitWork();
    const db::Bookmark onde = ds.bookmark();
    ds.close();
    ds.open();
    if (ds.bookmarkValid(onde))
        ds.gotoBookmark(onde);
}
