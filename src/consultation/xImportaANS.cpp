/*
 * Copies four disease fields from another attendance of the same patient and CID into the
 * attendance being edited. The old values go into a local array first, are compared with the
 * current ones, and are written after any question is answered, so a refusal leaves the record
 * untouched. Posting is left to the caller.
 */
#include "consultation/xImportaANS.h"

#include "consultation/xInfoANS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

void ImportaANSAnterior(TDados& dados_, db::DataSet& cps1)
{
    // The health-agency fields of the newest earlier attendance with the same code.
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // The column order must stay that of CamposANS, since one index serves both; the current
    // attendance is excluded by its key.
    s.setSql(QStringLiteral("SELECT FIRST 1 TIPODOENCA, INDICAACIDENTE, TEMPODOENCA, TEMPODOENCAUND FROM CPS1 "
                            "WHERE CODIGOPAC = :CODIGOPAC AND A_CID = :A_CID AND CODIGOCPS <> :CODIGOCPS "
                            "AND TIPODOENCA IS NOT NULL ORDER BY A_DATAFAT DESC"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
    s.param(QStringLiteral("A_CID")).setValue(cps1.field(QStringLiteral("A_CID")).asString());
    s.param(QStringLiteral("CODIGOCPS")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
    s.execute();
    if (!s.next())
        return;
    QVariant anteriores[4];
    for (int i = 0; i < 4; ++i)
        anteriores[i] = s.value(i);
    s.close();
    // Asked only when the import would replace something this attendance already holds.
    bool substitui = false;
    for (int i = 0; i < 4; ++i) {
        const QString aqui = cps1.field(QString::fromLatin1(CamposANS[i])).asString().trimmed();
        // With "1" in the earlier attendance, a current "2" raises the question, while a current
        // "1" or blank does not.
        substitui = substitui || (!anteriores[i].isNull() && !aqui.isEmpty() && aqui != anteriores[i].toString().trimmed());
    }
    if (substitui &&
        !ui::Dialogs::ask(QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"), ui::Warning))
        return;
    for (int i = 0; i < 4; ++i) {
        if (anteriores[i].isNull())
            continue;
        db::Field& f = cps1.field(QString::fromLatin1(CamposANS[i]));
        // Index 2 is TEMPODOENCA, the one value of the four written as an integer.
        if (i == 2)
            f.setValue(anteriores[i].toInt());
        else
            f.setValue(anteriores[i].toString());
    }
}

