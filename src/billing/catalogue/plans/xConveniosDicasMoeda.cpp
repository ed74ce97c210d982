// The hints of the plan's currency fields: the currency's name, code and unit value, read
// as the mouse comes over the field.
#include "billing/catalogue/plans/xConvenios.h"

#include <QLocale>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Shows currency details as a tooltip on the plan's currency fields. One column list drives both
// halves: criaDicasMoeda puts the event filter on the controls found under these names, and
// DicaMoeda looks for the same names to learn which column the mouse is over. The currency is then
// read from MOEDASTAB by the code in the plan's row.
const char* const kColunasMoeda[] = {"MOETABHON", "MOETABTAXA", "MOETABEXAME", "MOETABFISIO",
                                     "MOEDATABTOM", "MOETABRX",  "MOEDACORX",   "MOEDACOTO"};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Convenios::criaDicasMoeda()
{
    for (const char* coluna : WS_UNIDADE::kColunasMoeda)
        if (QWidget* c = controle(QString::fromLatin1(coluna)))
            c->installEventFilter(this);
}

void TCad_Convenios::DicaMoeda(QWidget* alvo)
{
    for (const char* coluna : WS_UNIDADE::kColunasMoeda) {
        QWidget* c = controle(QString::fromLatin1(coluna));
        // The target may be a child inside the field's control, so an ancestor matches as well.
        if (!c || (c != alvo && !c->isAncestorOf(alvo)))
            continue;
        if (!Convenio->active() || Convenio->isEmpty())
            return;
        const QVariant moeda = Convenio->field(QString::fromLatin1(coluna)).value();
        if (moeda.isNull())
            return;
        db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        s.setSql(QStringLiteral("SELECT FIRST 1 A_NOME, MOEDAS, A_VALOR FROM MOEDASTAB WHERE MOEDAS = :MOEDAS"));
        s.param(QStringLiteral("MOEDAS")).setValue(moeda);
        s.execute();
        if (!s.next())
            return;
        // Brazilian format with two decimals: 1234.5 is shown as 1.234,50.
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        c->setToolTip(QStringLiteral("Moeda: ") + s.value(0).toString() + QStringLiteral("\nCódigo: ") +
                      s.value(1).toString() + QStringLiteral("\nValor: ") + brasil.toString(s.value(2).toDouble(), 'f', 2));
        return;
    }
}
