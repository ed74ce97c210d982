// The attendance's whole record previewed document after document ("Prontuário" of the
// account print menu), and its evolutions in one report ("Evoluções" of the record page).
#include <QAction>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <QCoreApplication>

#include "core/xParametros.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/xDocumentosProntuario.h"
#include "reception/record/xGanchosCadCPS.h"

// Runs the previews in a fixed order: account and medical record (or the health post's form), risk
// classification, prescriptions, evolutions, vital signs, nursing evaluations. Each hook is tested
// before its call, so one that is not set just leaves its document out.
void TCad_CPS::Pronturio1Click()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    const int n = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    const QVariantMap chave{{QStringLiteral("CODIGOCPS"), n}};
    const GanchosCadCPS& g = Ganchos_CadCPS();
    // The run's flag, cleared on every way out.
    prontuariototal = true;
    // The guard also clears the flag when a preview throws; otherwise later single prints would
    // still count as part of a whole-record run.
    const auto fimDaRodada = qScopeGuard([this] { prontuariototal = false; });
    if (priv->xFichaPostoSaude != QLatin1String("S")) {
        // Must come before the next line, which reads the insurer's name from the Convenio row;
        // that name picks the account action.
        posicionaConvenioDoAtendimento();
        const bool planserv = d.Convenio->field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("PLANSERV");
        QAction* conta = planserv ? priv->N1ContaPadro1 : AGuiaProcedimentoSADTFrenteTISS1;
        // Triggering the menu actions runs their usual handlers, and a disabled or missing action
        // is skipped.
        for (QAction* a : {conta, priv->N3PronturioMdico1})
            if (a && a->isEnabled())
                a->trigger();
    } else if (g.FichaPostoSaude) {
        g.FichaPostoSaude(*this);
    }
    if (priv->janela_)
        priv->janela_->showMaximized();
    // The hook takes its values from the classification, so an attendance without one is passed
    // over.
    if (const auto classificacao = ClassificacaoDoProntuario(n); classificacao && g.FichaClassifRisco)
        g.FichaClassifRisco(*this, classificacao->grupo, classificacao->grupoPai, classificacao->data,
                            classificacao->enfermeiro);
    if (g.FichaPrescricao)
        for (int notamed : PrescricoesImpressasDoProntuario(n))
            g.FichaPrescricao(*this, notamed);
    if (g.EvolucoesPorProfissao)
        g.EvolucoesPorProfissao(*this, n);
    if (g.SinaisVitaisDoTipo)
        for (const QString& tipo : TiposComSinaisVitais(n))
            g.SinaisVitaisDoTipo(*this, tipo, InicioSinaisVitaisProntuario(), FimSinaisVitaisProntuario());
    for (const QVariantList& a :
         LinhasDoFaturamento(QStringLiteral("SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"), chave)) {
        // Set anew for each evaluation before its hook runs; after the loop it keeps the last key.
        priv->codavalpublic = a.value(0).toString();
        if (g.AvaliacaoEnfermagem)
            g.AvaliacaoEnfermagem(*this, a.value(0).toInt());
    }
}

// Pending window events are handled after each preview, so a run of several prescriptions keeps
// the screen responding.
void ImprimePrescricaoDoProntuario(int notamed)
{
    PrescricaoDoProntuario(notamed)->Visualiza();
    QCoreApplication::processEvents();
}

// Also called by RelatoriosAddReports for the "Evoluções" box, so it returns without a message
// when there is no attendance or no evolutions hook.
void TCad_CPS::BitBtn26Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty() || !Ganchos_ProntuarioAtendimento().EvolucoesRetrato)
        return;
    EvolucoesDaPasta();
}
