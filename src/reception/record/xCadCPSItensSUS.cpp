// The daily-rate items a discharged SUS internment receives by itself while it is browsed.
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "reception/record/xCadCPS.h"

// Chooses at most one daily-rate code from the attendance's data and hands it to garanteItemSUS,
// which adds it to CPS2 unless it is already there. CORONAVIRUS "C" decides by age and A_TIPO
// alone; other values need CalcAutDiariaConvSUS at "S" and go by group, main procedure and age.
// Neither method tests for the discharge, so the caller must do it.
void TCad_CPS::lancaItensSUS()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const QString covid = cps.field(QStringLiteral("CORONAVIRUS")).asString();
    const QString grupo = cps.field(QStringLiteral("GRUPOSUS")).asString();
    const QString principal = cps.field(QStringLiteral("PRINCIPAL")).asString();
    // Age on the day of discharge, not today, so browsing an old internment later gives the same
    // code.
    const int idade = IdadeAnos(cps.field(QStringLiteral("DATASAIDA")).asDateTime().date(),
                                cps.field(QStringLiteral("NASC")).asDateTime().date());
    QString codigo;
    if (covid != QLatin1String("C")) {
        if (d.CalcAutDiariaConvSUS != QLatin1String("S"))
            return;
        // These prefixes come before the age bands. Other cases of group "04" go by age: 17 gives
        // 02010024, 18 to 59 give 02010016, and 60 gives 02010040.
        if ((grupo == QLatin1String("03") && principal.startsWith(QLatin1String("100"))) ||
            (grupo == QLatin1String("04") && principal.startsWith(QLatin1String("11"))))
            codigo = QStringLiteral("02010032");
        else if (grupo == QLatin1String("04"))
            codigo = idade < 18 ? QStringLiteral("02010024") : idade < 60 ? QStringLiteral("02010016") : QStringLiteral("02010040");
    } else if (idade >= 18 && cps.field(QStringLiteral("A_TIPO")).asString().trimmed() == QLatin1String("3")) {
        codigo = QStringLiteral("02010296");
    } else if (idade < 18) {
        codigo = QStringLiteral("02010300");
    }
    // The code stays empty when no rule matches, such as an adult with "C" whose A_TIPO is not
    // "3".
    if (!codigo.isEmpty())
        garanteItemSUS(codigo);
}

// True means the item was added by this call; false covers both an item already present and a
// failed attempt.
bool TCad_CPS::garanteItemSUS(const QString& codigo)
{
    TDados& d = *Dados;
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    db::DataSet& itens = *d.CPS2;
    const QVariant codigocps = d.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    try {
        // The attendance's row is held from the check to the commit, so that two
        // workstations browsing the same internment add the item once.
        db::UnitOfWork unidade(*tr);
        db::scalar(banco, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS WITH LOCK"),
                   {{QStringLiteral("CODIGOCPS"), codigocps}}, tr);
        if (!db::scalar(banco, QStringLiteral("SELECT FIRST 1 INDICE FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS AND CODIGOAMB = :CODIGOAMB"),
                        {{QStringLiteral("CODIGOCPS"), codigocps}, {QStringLiteral("CODIGOAMB"), codigo}}, tr)
                 .isNull()) {
            // Nothing was written, but ending the transaction is what releases the lock on the
            // attendance.
            unidade.commit();
            return false;
        }
        itens.append();
        try {
            itens.field(QStringLiteral("CODIGOCPS2")).setValue(codigocps);
            itens.field(QStringLiteral("GRUPOSUS")).setValue(QStringLiteral("08"));
            itens.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            itens.field(QStringLiteral("QUANTIDADE")).setValue(1);
            itens.field(QStringLiteral("ORDEM")).setValue(99);
            itens.post();
        } catch (...) {
            // The half-made row is dropped before the error goes on, so CPS2 is not left in insert
            // while the user is browsing.
            if (itens.state() != db::State::Browse)
                itens.cancel();
            throw;
        }
        unidade.commit();
    } catch (const db::EngineError&) {
        // Another workstation holds the attendance: it is adding the item itself.
        return false;
    } catch (const db::Abort&) {
        return false;
    }
    // Reached only after the commit, so the reopened list includes the new item.
    itens.close();
    itens.open();
    return true;
}
