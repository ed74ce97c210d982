// The launcher of the AIH draft on the shared attendance: the principal item flagged,
// the plan's company for the print, the ward and bed captions.
#include "billing/sus/xLaudosAIH.h"
#include "billing/sus/xRascunho_AIH.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

using namespace laudoaih;

// Rewrites the flag on the whole item list by comparing the trimmed group and code of each item
// with those of the attendance. Every item equal in both gets "S", so a repeated procedure is
// flagged more than once.
void MarcaItemPrincipal()
{
    if (!Dados->CPS2 || !Dados->CPS2->active() || Dados->CPS2->isEmpty())
        return;
    db::DataSet& itens = *Dados->CPS2;
    const QString grupo = cps("GRUPOSUS"), principal = cps("PRINCIPAL");
    const auto marca = itens.bookmark();
    itens.disableControls();
    // The destructor turns the controls back on even when edit() or post() throws halfway.
    struct Religa {
        db::DataSet& d;
        ~Religa() { d.enableControls(); }
    } religa{itens};
    for (itens.first(); !itens.eof(); itens.next()) {
        auto campo = [&itens](const char* c) { return itens.field(QString::fromLatin1(c)).asString().trimmed(); };
        const bool eh = campo("GRUPOSUS") == grupo && campo("CODIGOAMB") == principal;
        const bool tem = campo("PRINCIPAL") == QLatin1String("S");
        // Rows already right are not touched, so a second run posts nothing.
        if (eh == tem)
            continue;
        itens.edit();
        itens.field(QStringLiteral("PRINCIPAL")).setValue(eh ? QVariant(QStringLiteral("S")) : QVariant());
        itens.post();
    }
    if (itens.bookmarkValid(marca))
        itens.gotoBookmark(marca);
}

void ImprimeRascunhoAIH(const QString& apresentacao, const QString& enfermaria, const QString& leito, bool direto)
{
    MarcaItemPrincipal();
    // The object must stay alive until Imprime has returned, hence a named local and not a
    // temporary.
    const EmpresaDoPlano naEmpresa(valorCps("CONVENIO").toInt());
    TRascunho_AIH& r = Rascunho_AIH();
    const QVariantMap aih = impint::linha(
        QStringLiteral("SELECT FIRST 1 AIH_ENFER, AIH_LEITO FROM CPSSUSAIH WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"),
        {{QStringLiteral("CODIGOCPS"), valorCps("CODIGOCPS")}});
    // The caller's ward and bed win; an empty one falls back to the first AIH row by INDICE.
    r.Enfermaria = !enfermaria.isEmpty() ? enfermaria : aih.value(QStringLiteral("AIH_ENFER")).toString().trimmed();
    r.Leito = !leito.isEmpty() ? leito : aih.value(QStringLiteral("AIH_LEITO")).toString().trimmed();
    r.apresentacao = apresentacao;
    // The form may have been used before; a treatment left in it would narrow the select of
    // poeAIH.
    r.tratamento.clear();
    r.Imprime(direto);
}

// The answer is read back as characters 1-2 and 4-7 (MM/YYYY typed), so six digits typed
// without the slash match no competence; closing the box keeps the proposal.
void RascunhoAIHDoAtendimento(const QString& enfermaria, const QString& leito, bool direto)
{
    QString proposta;
    if (Dados->CPS2 && Dados->CPS2->active() && !Dados->CPS2->isEmpty()) {
        const QString a = Dados->CPS2->field(QStringLiteral("APRESENTACAO")).asString();
        // A stored "032024" is proposed as "03/2024", and the line that prints takes the slash out
        // again.
        proposta = a.left(2) + QStringLiteral("/") + a.mid(2, 4);
    }
    const QString resposta =
        ui::Dialogs::inputBox(QStringLiteral("Apresentação da AIH"), QStringLiteral("nº"), proposta);
    ImprimeRascunhoAIH(resposta.left(2) + resposta.mid(3, 4), enfermaria, leito, direto);
}
