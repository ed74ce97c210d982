/*
 * Composes the code and name texts of a mat/med line from the item and the plan's settings. The
 * code is chosen by a chain of fallbacks that differs between single and merged lines, then masked
 * unless the caller declines.
 */
#include "billing/extratos/xColunasMatMed.h"
#include "core/xRotinasTexto.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {


}  // namespace WS_UNIDADE
}  // namespace

bool CodigoValido(const QString& codigo)
{
    // This compares text, not numbers: blank, "00000000" and "00000001" fail, "00000002" passes,
    // and so does a short "1", because its first character is above '0'.
    return codigo.trimmed() > QLatin1String("00000001");
}

QString CodigoMatMed(const ItemMatMed& i, const PlanoMatMed& p, bool condensa, bool semMascara)
{
    const bool medicamento = Medicamento(i.grupo);
    QString codigo;
    if (!condensa) {
        const QString& proprio = medicamento ? p.codmed : p.codmat;
        codigo = CodigoValido(proprio) ? proprio.trimmed() : !i.codTiss.isEmpty() ? i.codTiss : i.grupo;
    } else if (medicamento) {
        codigo = !i.codTiss.isEmpty() && p.fromConvenio == 3 ? i.codTiss : p.codmed.trimmed();
    } else {
        if (i.grupo.startsWith(QLatin1String("7200")) && CodigoValido(p.codesp))
            codigo = p.codesp.trimmed();
        else if (CodigoValido(p.codmat))
            codigo = p.codmat.trimmed();
        else
            codigo = i.grupo;
        // These groups override the choice above even when the plan's code is blank: 72000008
        // first gets codesp, then codortprot. The TISS test comes last, so it wins over both.
        if (i.grupo == QLatin1String("72000008") || i.grupo == QLatin1String("72000009"))
            codigo = p.codortprot.trimmed();
        else if (i.grupo == QLatin1String("72000000"))
            codigo = p.codesp.trimmed();
        if (!i.codTiss.isEmpty() && p.fromConvenio == 3)
            codigo = i.codTiss;
    }
    return semMascara ? codigo : MascaraCodigo8(codigo);
}

QString NomeMatMed(const ItemMatMed& i, const PlanoMatMed& p)
{
    const QString codigo = QString::number(i.codigomm) + u'-';
    QString nome = codigo + i.nome;
    if ((Medicamento(i.grupo) ? p.marcaMed : p.marcaMat) && !i.laboratorio.isEmpty())
        nome += QStringLiteral(", ") + i.laboratorio;
    if (!i.comConvenio) {
        if (!i.brasindice.isEmpty())
            nome += u'(' + i.brasindice + u')';
        else if (!i.simpro.isEmpty())
            nome += u'(' + i.simpro + u')';
    } else if (!i.novoNome.isEmpty()) {
        // The plan's own name replaces everything built so far, the manufacturer included:
        // "12-Soro, Lab" becomes "12-", the new name and the TISS code.
        nome = codigo + i.novoNome + QStringLiteral(" (") + i.codTiss + u')';
    } else {
        nome += QStringLiteral(" (") + i.codTiss + u')';
    }
    if (!i.autorizacao.isEmpty())
        nome += QStringLiteral(" Autoriz. ") + i.autorizacao;
    return nome;
}

}  // namespace extrato
