// The record's general guide command: which guides the attendance needs, by its charged
// account.
#include <QVariant>

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Returns the first value of a query that takes the attendance key as `:C`. A null means no row,
// or a sum over no rows.
QVariant valorDoAtendimento(TDados& d, const QString& sql)
{
    return db::scalar(*d.conexoes().Fatura, sql, {{"C", d.CPS1->field(QStringLiteral("CODIGOCPS")).value()}},
                      d.conexoes().TransFatura);
}

}  // namespace WS_UNIDADE
}  // namespace

// Picks the guides and leaves the work to the other commands, each of which does its own checks
// and company swap. It only reads from the database itself.
void TCad_CPSGuias::N9GuiasTISSGeral1Click()
{
    using namespace WS_UNIDADE;
    // The charged account: procedures and materials whose charge flag is "S" or empty.
    const QVariant total = valorDoAtendimento(
        d_, QStringLiteral("SELECT SUM(V) FROM (\n"
                           "  SELECT VALOR AS V FROM CPS2 WHERE CODIGOCPS2 = :C AND COALESCE(COBRAR, '') IN ('S', '')\n"
                           "  UNION ALL\n"
                           "  SELECT TOTAL AS V FROM CPS3 WHERE CODIGOCPS = :C AND COALESCE(COBRAR, '') IN ('S', '')) T"));
    // SUM over no rows is null, while charged rows adding up to 0 give 0 and go on to a guide.
    if (total.isNull()) {
        // A stay's items are in its treatment periods, whose guides the inpatient account prints.
        const int tipo = d_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
        // Types 3 and above, except 7, get the hint about the inpatient account; types 1, 2 and 7
        // get the error.
        if (tipo >= 3 && tipo != 7)
            ui::Dialogs::information(QStringLiteral("As guias TISS do internamento são impressas pelo botão "
                                                    "\"Conta de Internamento\", no botão \"TISS\"."));
        else
            ui::Dialogs::error(QStringLiteral("Nenhum item a ser cobrado lançado na conta"));
        return;
    }
    db::DataSet& itens = *d_.CPS2;
    if (itens.active() && !itens.isEmpty()) {
        const QString codigo = itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
        const bool consulta = codigo == QLatin1String("00010014") || codigo.startsWith(QLatin1String("10101"))
                              || itens.field(QStringLiteral("A_TIPO")).asString().trimmed() == QLatin1String("B");
        // Compared in whole cents so that float rounding cannot spoil the match. A consultation of
        // 150.00 alone gives 15000 on both sides; with another charged item of 20.00 the total is
        // 17000 and the SP/SADT guide is printed instead.
        if (consulta && db::values::toCents(total) == util::Currency::cents(itens.field(QStringLiteral("VALOR")).asFloat())
            && d_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 1) {
            GuiaConsulta1Click();
            return;
        }
    }
    GuiaProcedimento1Click();
    // Any material is enough, whatever its charge flag; the service types are queried only when
    // there is none.
    const bool outras =
        !valorDoAtendimento(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS3 WHERE CODIGOCPS = :C")).isNull()
        || !valorDoAtendimento(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS2 JOIN SERVICOS ON (SERVICOS.CODIGOSERV = "
                                                  "CPS2.CODIGOSERV) WHERE CPS2.CODIGOCPS2 = :C AND SERVICOS.A_TIPO IN "
                                                  "('T', 'N', 'A', 'G', 'D')"))
                .isNull();
    if (outras)
        GuiadeOutrasDespesas1Click();
}
