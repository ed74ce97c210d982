/*
 * Prints the other-expenses guide of an inpatient stay, or exports it to PDF, for the periods in
 * `escolhas`. It refuses an empty selection, picks one of two layouts behind the common
 * FichaOutrasDespesas type, prepares it and sends it out.
 */
#include "billing/tiss_guides/xOutrasDespesasInternacao.h"

#include <QStringList>
#include <memory>

#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas1.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas1_3_02_00.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"

bool ImprimeOutrasDespesasInternacao(TDados& d, const EscolhasDespesasInternacao& escolhas)
{
    if (escolhas.periodos.empty()) {
        ui::Dialogs::error(QStringLiteral("Primeiro é necessário selecionar um tratamento"));
        return false;
    }
    static const QStringList tiss3{QStringLiteral("3.00.01"), QStringLiteral("3.02.00"), QStringLiteral("3.03.00"),
                                   QStringLiteral("3.03.01")};
    // A layout chosen by the caller wins. Otherwise the schema version on the plan's current row
    // decides: "3.02.00" takes the newer layout, a blank or unlisted version the older one.
    const bool novo = escolhas.layout
                          ? *escolhas.layout == EscolhasDespesasInternacao::Layout::Tiss030200
                          : tiss3.contains(d.Convenio->field(QStringLiteral("VERSAO_SCHEMA")).asString().trimmed());
    std::unique_ptr<FichaOutrasDespesas> ficha;
    if (novo)
        ficha = std::make_unique<TFicha_TISS_Despesas1_3_02_00>(d);
    else
        ficha = std::make_unique<TFicha_TISS_Despesas1>(d);
    ficha->escolhas = escolhas;
    // The choices must be set before prepare(), and its result must be in the caption before
    // output: 5 prints as "/5".
    ficha->TotalPaginas->caption = QStringLiteral("/") + QString::number(ficha->prepare());
    // A file name takes precedence: the guide is then only exported and `direto` has no effect.
    if (!escolhas.salvarArquivo.isEmpty())
        ficha->exportPdf(escolhas.salvarArquivo);
    else
        SaidaGuiaTiss()(*ficha, escolhas.direto);
    return true;
}
