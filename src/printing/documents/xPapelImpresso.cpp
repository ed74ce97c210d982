/*
 * Settles paper and heading for a document print from three sources: the document's own column,
 * the workstation's settings and a parameter. A document value that is not blank always wins.
 * lerAjustesRelatorio supplies the workstation's part, and the other functions only compare the
 * strings they are given.
 */
#include "printing/documents/xPapelImpresso.h"

#include "data/xDados.h"
#include "platform/util/IniFile.h"

namespace impresso {

Papel papelDoImpresso(const QString& papelDocumento, const QString& papelreceita, const QString& PapelReceita)
{
    // Trimmed before the test, so a column of blanks counts as unset. The comparison is
    // case-sensitive: " A4 " gives A4, while "a4" gives A5.
    const QString papel = papelDocumento.trimmed();
    if (!papel.isEmpty())
        return papel == QLatin1String("A4") ? Papel::A4 : Papel::A5;
    if (papelreceita != QLatin1String("A4"))
        return Papel::A5;
    return PapelReceita == QLatin1String("A5") ? Papel::A5 : Papel::A4;
}

Papel papelDaMesa(const QString& papelDocumento, const QString& papelreceita, const QString& PapelReceita,
                  bool caixaA4)
{
    const QString doc = papelDocumento.trimmed();
    if (!doc.isEmpty())
        return doc == QLatin1String("A4") ? Papel::A4 : Papel::A5;
    // The box matters only where the settings do not settle on A4. With no document paper,
    // papelreceita "A4", PapelReceita "A5" and the box ticked, the result is A4, where
    // papelDoImpresso gives A5.
    const Papel daCaixa = caixaA4 ? Papel::A4 : Papel::A5;
    if (papelreceita != QLatin1String("A4"))
        return daCaixa;
    return PapelReceita != QLatin1String("A5") ? Papel::A4 : daCaixa;
}

bool imprimeCabecalho(const QString& cabecalho, const QString& imprimetituloreceita)
{
    const QString c = cabecalho.trimmed();
    if (!c.isEmpty())
        return c != QLatin1String("N");
    return imprimetituloreceita != QLatin1String("NAO");
}

bool ehNao(const QString& valor) { return valor.compare(QLatin1String("NAO"), Qt::CaseInsensitive) == 0; }
bool ehSim(const QString& valor) { return valor.compare(QLatin1String("SIM"), Qt::CaseInsensitive) == 0; }

AjustesRelatorio lerAjustesRelatorio()
{
    AjustesRelatorio a;
    // Without a user.ini the defaults of the struct stand.
    if (!IniUser)
        return a;
    const QString s = QStringLiteral("relatorios");
    a.papelreceita = IniUser->readString(s, QStringLiteral("papelreceita"));
    // Passes the struct's own default, so a missing key and a missing file give the same answer.
    // The 147 and "0" below repeat the struct's values and must change together with them.
    a.imprimetituloreceita = IniUser->readString(s, QStringLiteral("imprimetituloreceita"), a.imprimetituloreceita);
    a.mgsupreceita = IniUser->readInteger(s, QStringLiteral("mgsupreceita"), 0);
    a.mgesqreceita = IniUser->readInteger(s, QStringLiteral("mgesqreceita"), 0);
    a.nomepacientereceita = IniUser->readString(s, QStringLiteral("nomepacientereceita"));
    a.rodapedatareceita = IniUser->readString(s, QStringLiteral("rodapedatareceita"));
    a.rodapealtura = IniUser->readInteger(s, QStringLiteral("rodapealtura"), 147);
    a.assinaturaembaixo = IniUser->readString(s, QStringLiteral("assinaturaembaixo"));
    a.impressos = IniUser->readString(s, QStringLiteral("impressos"));
    a.contornopac = IniUser->readString(s, QStringLiteral("contornopac"), QStringLiteral("0"));
    return a;
}

}  // namespace impresso
