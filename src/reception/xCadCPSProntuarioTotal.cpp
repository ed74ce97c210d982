// The attendance's whole record previewed document after document ("Prontuário" of the
// account print menu), and its evolutions in one report ("Evoluções" of the record page).
#include <QAction>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <QCoreApplication>
#include <QImage>

#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xRubricaProfissional.h"
#include "platform/report/Picture.h"
#include "printing/xFicha_Prescricao.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "reception/xCadCPS.h"
#include "reception/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// Reads the whole result into memory before returning, so the statement is finished by the time
// callers loop over the rows and start documents that may run queries of their own. Values are
// addressed by position, so the indices used by callers follow the order of the SELECT list. Each
// key in valores must match a named parameter of the SQL; no rows gives an empty list.
QList<QVariantList> linhasProntuario(const QString& sql, const QVariantMap& valores)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QList<QVariantList> r;
    while (st.next()) {
        QVariantList l;
        for (int i = 0; i < int(st.columns().size()); ++i)
            l << st.value(i);
        r << l;
    }
    return r;
}

// The run's flag, cleared on every way out.
class RodadaProntuario {
public:
    explicit RodadaProntuario(bool& flag) : flag_(flag) { flag_ = true; }
    ~RodadaProntuario() { flag_ = false; }
    // A copy would clear the flag in its own destructor while the run was still going on.
    RodadaProntuario(const RodadaProntuario&) = delete;
    RodadaProntuario& operator=(const RodadaProntuario&) = delete;

private:
    // Held by reference, so the flag must outlive this object; here it is a member of the form.
    bool& flag_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Emits the documents one after another in a fixed order. Hooks that are not installed are
// skipped, so a missing one drops its document without stopping the rest.
void TCad_CPS::Pronturio1Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    // Number and key are taken once at the start, so every query below stays on this attendance
    // whatever the opened documents do to the header.
    const int n = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    const QVariantMap chave{{QStringLiteral("CODIGOCPS"), n}};
    const GanchosCadCPS& g = Ganchos_CadCPS();
    // 1. and 9.
    u::RodadaProntuario rodada(prontuariototal);
    // 2.
    if (xFichaPostoSaude != QLatin1String("S")) {
        // The plan's dataset has to be positioned first; otherwise the name tested next could
        // belong to another plan.
        posicionaConvenioDoAtendimento();
        const bool planserv = d.Convenio->field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("PLANSERV");
        // The plan's name chooses the account document, while N3PronturioMdico1 follows in both
        // cases. Triggering the menu actions reuses their handlers, and a disabled action is left
        // out just as it would be in the menu.
        QAction* conta = planserv ? N1ContaPadro1 : AGuiaProcedimentoSADTFrenteTISS1;
        for (QAction* a : {conta, N3PronturioMdico1})
            if (a && a->isEnabled())
                a->trigger();
    } else if (g.FichaPostoSaude) {
        g.FichaPostoSaude(*this);
    }
    // 3.
    if (janela_)
        janela_->showMaximized();
    // 4. The first classification answer: a question that begins "CLASSIFICA" or is just "COR".
    const QList<QVariantList> classificacao = u::linhasProntuario(
        QStringLiteral("SELECT FIRST 1 COALESCE(R.PRONT_RESPOSTA, P.PRONT_RESPOSTA), Q.PRONT_PERG_GRUPO, G.ID_PRONT_GRUPO_PAI, "
                       "P.DATA1, U.A_NOME FROM PRONTUARIO P "
                       "JOIN PRONTUARIO_PERGUNTA Q ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG "
                       "JOIN PRONTUARIO_GRUPO G ON G.ID_PRONT_GRUPO = Q.PRONT_PERG_GRUPO "
                       "LEFT JOIN PRONTUARIO_RESPOSTA R ON R.ID_PRONT_RESP = P.ID_PRONT_RESP "
                       "LEFT JOIN USUARIOS U ON U.CODIGO = P.USER1 "
                       "WHERE P.PRONT_CPS = :CODIGOCPS AND (SUBSTRING(UPPER(Q.PRONT_PERG_DESCRICAO) FROM 1 FOR 10) = "
                       "'CLASSIFICA' OR TRIM(UPPER(Q.PRONT_PERG_DESCRICAO)) = 'COR') ORDER BY P.ID_PRONT"),
        chave);
    // A blank answer counts as no classification. The answer itself is only tested: the hook
    // receives the group (1), its parent group (2), the date (3) and the text built from the
    // user's name (4).
    if (!classificacao.isEmpty() && !classificacao.first().value(0).toString().trimmed().isEmpty() && g.FichaClassifRisco) {
        const QVariantList& c = classificacao.first();
        // The registration stays empty when Vendedor is missing, closed, empty or lacks MATRICULA,
        // so the text then ends in "/ CR:"; with 123 it ends in "/ CR:123".
        const QString enfermeiro = c.value(4).toString() + QStringLiteral(" / CR:") +
                                   (d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty() &&
                                            d.Vendedor->findField(QStringLiteral("MATRICULA"))
                                        ? d.Vendedor->field(QStringLiteral("MATRICULA")).asString()
                                        : QString());
        g.FichaClassifRisco(*this, c.value(1).toInt(), c.value(2).toInt(), c.value(3).toDateTime(), enfermeiro);
    }
    // 5.
    if (g.FichaPrescricao)
        for (const QVariantList& p :
             u::linhasProntuario(QStringLiteral("SELECT A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = :CODIGOCPS AND IMPRESSO = 'S' "
                                      "ORDER BY A_NOTAMED"),
                       chave))
            g.FichaPrescricao(*this, p.value(0).toInt());
    // 6.
    if (g.EvolucoesPorProfissao)
        g.EvolucoesPorProfissao(*this, n);
    // 7.
    if (g.SinaisVitaisDoTipo) {
        // The period covers whole days, from 00:00 on the day of A_DATAFAT to 23:59 on the day of
        // DATASAIDA, so readings taken late on the last day are included.
        const QString inicio =
            cps.field(QStringLiteral("A_DATAFAT")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00");
        const QString fim =
            cps.field(QStringLiteral("DATASAIDA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59");
        // DISTINCT gives one report per type, however many readings that type has.
        for (const QVariantList& t :
             u::linhasProntuario(QStringLiteral("SELECT DISTINCT TIPO FROM EVOLUCAOENF WHERE CODIGOCPS = :CODIGOCPS AND "
                                      "CONTEUDO = 'SINAIS VITAIS' ORDER BY TIPO"),
                       chave))
            g.SinaisVitaisDoTipo(*this, t.value(0).toString(), inicio, fim);
    }
    // 8.
    for (const QVariantList& a :
         u::linhasProntuario(QStringLiteral("SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"), chave)) {
        // Set before the hook runs, so the current assessment is already in place for it. It is
        // updated even without a hook and keeps the last assessment's number after the loop.
        codavalpublic = a.value(0).toString();
        if (g.AvaliacaoEnfermagem)
            g.AvaliacaoEnfermagem(*this, a.value(0).toInt());
    }
}

// Previews one prescription with a report object that lives only for this call.
void ImprimePrescricaoDoProntuario(int notamed)
{
    TFicha_Prescricao ficha(*Dados);
    ficha.SelecionaPrescricao(notamed);
    // The prescriber's initials, when the image bank has them.
    const int medico = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_MEDICOS FROM NOTAMED WHERE A_NOTAMED = :N"),
                                  {{QStringLiteral("N"), notamed}}, Dados->conexoes().TransFatura)
                           .toInt();
    // A missing or null prescriber converts to 0 and skips the lookup, as does an absent image
    // bank; the prescription is still previewed, just without initials from here.
    if (SGBD && medico > 0) {
        const QImage rubrica = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada);
        // The picture is enabled only together with a valid image.
        if (!rubrica.isNull() && ficha.Assinatura) {
            ficha.Assinatura->image = rubrica;
            ficha.Assinatura->enabled = true;
        }
    }
    ficha.copies = 1;
    ficha.Visualiza();
    // Handles pending events before returning, so the interface can catch up between prescriptions
    // printed in a loop. Other slots may run at this point.
    QCoreApplication::processEvents();
}

// EvolucoesRetrato is only checked for here; without that hook, or without an open attendance, the
// button does nothing.
void TCad_CPS::BitBtn26Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty() || !Ganchos_ProntuarioAtendimento().EvolucoesRetrato)
        return;
    EvolucoesDaPasta();
}
