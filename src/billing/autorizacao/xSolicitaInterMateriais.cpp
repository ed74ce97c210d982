// The special materials (OPME) of an admission request and their price for the plan.
#include <QDate>

#include "billing/autorizacao/xConvenioDaSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xPrecoMatMed.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"


// Checks a material's code, then fills in its price and name. A null code passes untouched. An
// unknown material, one whose A_CODAMB is 99999999 or one without a price is refused by exception,
// before VALOR and A_NOME are written.
void TSolicitaInter::SolicitaguiaMMCODIGOMMValidate()
{
    db::DataSet& m = *SolicitaguiaMM;
    const QVariant codigo = m.field(QStringLiteral("CODIGOMM")).value();
    if (codigo.isNull())
        return;
    const QVariant plano = Solicitacao->field(QStringLiteral("CONVENIO")).value();
    // A restriction for the plan only warns; the material can still be added.
    if (!agenda::Valor(d, QStringLiteral("SELECT 1 FROM MATMEDCONVREST WHERE CODIGOMM = :M AND CONVENIO = :C"),
                       {{QStringLiteral("M"), codigo}, {QStringLiteral("C"), plano}})
             .isNull())
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não deve ser cobrado para o Convênio!"));
    const QVariantMap item = agenda::Linha(
        d, QStringLiteral("SELECT A_NOME, A_CODAMB FROM MATMED WHERE CODIGOMM = :M"), {{QStringLiteral("M"), codigo}});
    if (item.isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Item de Mat/Med. não Cadastrado!"));
    const QString nome = item.value(QStringLiteral("A_NOME")).toString();
    if (item.value(QStringLiteral("A_CODAMB")).toString().trimmed() == QLatin1String("99999999"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Item de Mat/Med. não deve ser cobrado!\r") + nome);

    d.MudaMatMed(codigo.toInt());
    util::Currency preco;
    {
        // The price reads the plan the shared plan list stands on.
        const ConvenioDaSolicitacao naSolicitacao(d, plano);
        // The price must be read while naSolicitacao exists, hence the shared block, with preco
        // declared outside it. It is the price of today, not of the request's date.
        TFontePrecoMatMedDados fonte(d);
        preco = PrecoMatMedConvenio(fonte, codigo.toInt(), QDate::currentDate());
    }
    // Zero is treated as no price, so a material can't enter the request free of charge.
    if (preco.isZero())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Item de Mat/Med. sem Preço!\r") + nome);
    m.field(QStringLiteral("VALOR")).setAsCurrency(preco);
    m.field(QStringLiteral("A_NOME")).setValue(nome);
}
