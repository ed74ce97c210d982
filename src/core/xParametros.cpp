/*
 * Looks up settings by key: system ones from a pair of lists in memory or straight from
 * EMPRESACONFIG, user ones from USUARIOCONFIG with user.ini as the fallback.
 * CarregaParametrosEmMemoria must run before BuscaParametro and ValorParametro can see the stored
 * values; GuardaParametroEmMemoria then updates them in place. VetorConfig and VetorConfigVal are
 * parallel, key and value at the same index, so a change to one has to be matched in the other.
 * The queries need SGBD to exist, since they run in its transaction.
 */
#include "core/xParametros.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"
#include "core/xPrograma.h"
#include "core/xRotinasChaves.h"
#include "core/xSGBD.h"

namespace {

QString& pastaUserIni()
{
    static QString pasta;
    return pasta;
}

QString primeiroTexto(db::Statement& q)
{
    q.execute();
    // No row gives a null string, and the statement is closed either way. The caller sets the SQL
    // and the parameters beforehand.
    const QString valor = q.next() ? q.value(0).toString() : QString();
    q.close();
    return valor;
}

QString userIni(const QString& chave, const QString& secao)
{
    // The program's folder serves until DefinePastaUserIni names another.
    const QString pasta = pastaUserIni().isEmpty() ? QCoreApplication::applicationDirPath() : pastaUserIni();
    const util::IniFile ini(QDir(pasta).filePath(QStringLiteral("user.ini")));
    return ini.readString(secao.isEmpty() ? QStringLiteral("main") : secao, chave);
}

}  // namespace

QString CodigoSistemaEmUso()
{
    // This test tells letter case apart: "kDrn" gives QUARELSOFT, while "KDRN" passes to the last
    // line and stays KDRN.
    if (NomeSistema == QLatin1String("kDrn"))
        return QStringLiteral("QUARELSOFT");
    if (NomeSistema.isEmpty())
        return QStringLiteral("VORSTAL");
    return NomeSistema.toUpper();
}

std::function<int()>& LeitorUsuarioDosParametros()
{
    static std::function<int()> leitor;
    return leitor;
}

void DefinePastaUserIni(const QString& pasta)
{
    pastaUserIni() = pasta;
}

int CodigoUsuarioLogado()
{
    return LeitorUsuarioDosParametros() ? LeitorUsuarioDosParametros()() : 0;
}

void BuscaParametro(const QString& chave, QString& valor)
{
    // Called inside dataset events and print handlers many times per record: the cache
    // only, never the database. The first key equal without regard to case wins.
    const QString procurada = chave.toUpper();
    for (qsizetype i = 0; i < VetorConfig.size(); ++i) {
        if (VetorConfig.at(i).compare(procurada, Qt::CaseInsensitive) == 0) {
            // valor is written only on a match; a missing key leaves the caller's text, which is
            // how ValorParametro returns its default.
            valor = VetorConfigVal.value(i);
            return;
        }
    }
}

QString ValorParametro(const char* chave, const char* padrao)
{
    return ValorParametro(QString::fromUtf8(chave), QString::fromUtf8(padrao));
}

QString ValorParametro(const QString& chave, const QString& padrao)
{
    QString valor = padrao;
    BuscaParametro(chave, valor);
    return valor;
}

void CarregaParametrosEmMemoria()
{
    // Both lists restart with one seed pair, so loading again replaces the old values instead of
    // adding duplicates.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    db::Statement q(BancoPrincipal(), SGBD->TransFatura);
    q.setSql(QStringLiteral("SELECT PARAMETRO, VALOR FROM EMPRESACONFIG\n"
                            "WHERE UPPER(SISTEMA) = :SISTEMA AND VALOR IS NOT NULL"));
    q.param(QStringLiteral("SISTEMA")).setAsString(CodigoSistemaEmUso());
    q.execute();
    while (q.next()) {
        VetorConfig.append(q.value(0).toString());
        VetorConfigVal.append(q.value(1).toString());
    }
}

void GuardaParametroEmMemoria(const QString& chave, const QVariant& valor)
{
    const QString k = chave.trimmed();
    if (k.isEmpty())
        return;
    // Starts at 1 to leave the seed pair at index 0 alone.
    for (qsizetype i = 1; i < VetorConfig.size(); ++i) {
        if (VetorConfig.at(i).compare(k, Qt::CaseInsensitive) != 0)
            continue;
        if (valor.isNull()) {
            // A null value removes the key from both lists; taking it from one alone would shift
            // the later values onto the wrong keys.
            VetorConfig.removeAt(i);
            if (i < VetorConfigVal.size())
                VetorConfigVal.removeAt(i);
        } else {
            VetorConfigVal[i] = valor.toString();
        }
        return;
    }
    if (valor.isNull())
        return;
    VetorConfig.append(k);
    VetorConfigVal.append(valor.toString());
}

QString BuscaParametroSistema(const QString& sistema, const QString& chave)
{
    db::Statement q(BancoPrincipal(), SGBD->TransFatura);
    q.setSql(QStringLiteral("SELECT VALOR FROM EMPRESACONFIG\n"
                            "WHERE UPPER(SISTEMA) = :SISTEMA AND UPPER(PARAMETRO) = :PARAMETRO\n"
                            "AND VALOR IS NOT NULL"));
    // The SQL upper-cases the columns, so the arguments must be upper-cased too or a lower-case
    // key would find no row.
    q.param(QStringLiteral("SISTEMA")).setAsString(sistema.toUpper());
    q.param(QStringLiteral("PARAMETRO")).setAsString(chave.toUpper());
    return primeiroTexto(q);
}

QString BuscaTextoParametro(const QString& chave)
{
    // The key as the caller wrote it: this reader alone tells letter case apart.
    db::Statement q(BancoPrincipal(), SGBD->TransFatura);
    q.setSql(QStringLiteral("SELECT TEXTO FROM EMPRESACONFIG\n"
                            "WHERE UPPER(SISTEMA) = :SISTEMA AND PARAMETRO = :PARAMETRO\n"
                            "AND VALOR IS NOT NULL"));
    // NomeSistema goes in without the mapping of CodigoSistemaEmUso: "kDrn" looks for KDRN here,
    // not QUARELSOFT.
    q.param(QStringLiteral("SISTEMA")).setAsString(NomeSistema.toUpper());
    q.param(QStringLiteral("PARAMETRO")).setAsString(chave);
    return primeiroTexto(q);
}

QString BuscaParametroUsuario(const QString& chave, const QString& secao)
{
    const QString valor = BuscaParametroDoUsuario(chave, CodigoUsuarioLogado());
    // A null string means no row, and only then is user.ini asked; a stored value wins. Section
    // "NADA" switches the file off.
    if (!valor.isNull() || secao == QLatin1String("NADA"))
        return valor;
    return userIni(chave, secao);
}

QString BuscaParametroDoUsuario(const QString& chave, int codigo)
{
    // Here "kDrn" becomes TREVANO, not the code the system settings use, and either TREVANO or
    // KDRN selects the query over both codes.
    const QString sistema = NomeSistema == QLatin1String("kDrn") ? QStringLiteral("TREVANO") : NomeSistema.toUpper();
    const bool familiaTrevano = sistema == QLatin1String("KDRN") || sistema == QLatin1String("TREVANO");

    db::Statement q(BancoPrincipal(), SGBD->TransFatura);
    if (familiaTrevano) {
        // Both codes share the user's settings; a row of KDRN wins over one of TREVANO.
        q.setSql(QStringLiteral("SELECT VALOR FROM USUARIOCONFIG\n"
                                "WHERE UPPER(SISTEMA) IN (:PRIMEIRO, :SEGUNDO) AND UPPER(PARAMETRO) = :PARAMETRO\n"
                                "AND USUARIO = :USUARIO AND VALOR IS NOT NULL\n"
                                "ORDER BY CASE WHEN UPPER(SISTEMA) = :PRIMEIRO THEN 0 ELSE 1 END"));
        q.param(QStringLiteral("PRIMEIRO")).setAsString(QStringLiteral("KDRN"));
        q.param(QStringLiteral("SEGUNDO")).setAsString(QStringLiteral("TREVANO"));
    } else {
        q.setSql(QStringLiteral("SELECT VALOR FROM USUARIOCONFIG\n"
                                "WHERE UPPER(SISTEMA) = :SISTEMA AND UPPER(PARAMETRO) = :PARAMETRO\n"
                                "AND USUARIO = :USUARIO AND VALOR IS NOT NULL"));
        q.param(QStringLiteral("SISTEMA")).setAsString(sistema);
    }
    q.param(QStringLiteral("PARAMETRO")).setAsString(chave.toUpper());
    q.param(QStringLiteral("USUARIO")).setAsInteger(codigo);
    q.execute();
    if (q.next()) {
        QString valor = q.value(0).toString();
        q.close();
        // A row that was found must answer with a non-null string, or BuscaParametroUsuario would
        // take it for missing and read user.ini.
        if (valor.isNull())
            valor = QStringLiteral("");
        return valor;
    }
    return {};
}

