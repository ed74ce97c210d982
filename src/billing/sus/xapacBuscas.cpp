// The APAC registry's pickers and print buttons: the procedure, CID and professional
// lookups, each putting a browsing row into edit before it writes, and the five prints of
// the current APAC.
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "billing/sus/xFicha_AtendAPAC1.h"
#include "billing/sus/xFicha_AtendAPAC2.h"
#include "billing/sus/xFicha_AtendAPAC3.h"
#include "billing/sus/xFicha_AtendAPAC4.h"
#include "billing/sus/xapac.h"
#include "consultation/fichas/xRel_SolicicExameProced_SUS.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "billing/sus/xEscolheProcedimentoSUS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

// Fills the five button members that updateButtons enables and disables. Their object names differ
// from the member names: Frente is "ImprimeFrente".
void TCad_APAC::criaBotoesImpressao()
{
    const auto botao = [this](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        FiguraDoBotao(b, QStringLiteral("Print1.bmp"));
        buttonBar()->addWidget(b);
        return b;
    };
    Frente = botao("ImprimeFrente", "Frente", "Imprimir folha APAC - Frente");
    Verso = botao("ImprimeVerso", "Verso", "Imprimir folha APAC - Verso");
    Laudo = botao("ImprimeLaudo", "Laudo", "Laudo médico pra emissão de APAC");
    Glaucoma = botao("ImprimeGlaucoma", "Glaucoma", "Conduta Terapeutica Glaucoma");
    Solicitacao = botao("ImprimeSolicitacao", "Solicitação", "Solicitação de Exame Procedimento");
    connect(Frente, &QPushButton::clicked, this, [this] { ui::guarded([this] { FrenteClick(); }); });
    connect(Verso, &QPushButton::clicked, this, [this] { ui::guarded([this] { VersoClick(); }); });
    connect(Laudo, &QPushButton::clicked, this, [this] { ui::guarded([this] { LaudoClick(); }); });
    connect(Glaucoma, &QPushButton::clicked, this, [this] { ui::guarded([this] { GlaucomaClick(); }); });
    connect(Solicitacao, &QPushButton::clicked, this, [this] { ui::guarded([this] { SolicitacaoClick(); }); });
}

void TCad_APAC::LaudoClick()
{
    // An index of 0 stands for no current APAC, and then nothing is printed.
    if (const int indice = indiceAtual())
        ImprimeAPACLaudo(indice, false);
}

void TCad_APAC::GlaucomaClick()
{
    if (const int indice = indiceAtual())
        ImprimeAPACGlaucoma(indice, false);
}

// Unlike the laudo and glaucoma prints, this one is given the attendance and the first procedure's
// name; the index serves only to make sure there is a row.
void TCad_APAC::SolicitacaoClick()
{
    if (!indiceAtual())
        return;
    Rel_SolicicExameProced_SUS().VisualizaComTexto(APAC->field(QStringLiteral("CODIGOCPS")).asInteger(),
                                                   APAC->field(QStringLiteral("NOMEPROCED1")).asString());
}

// A row already being inserted or edited passes straight through, so a new APAC in a still empty
// dataset counts as a row. Only a browsing row is switched to edit.
bool TCad_APAC::poeEmEdicao()
{
    if (!APAC->active())
        return false;
    if (APAC->state() == db::State::Browse) {
        if (APAC->isEmpty())
            return false;
        APAC->edit();
    }
    return true;
}

// Checks for a row before opening the choice, so the user is not asked in vain, and enters edit
// only after a code is chosen, so cancelling leaves a browsing row untouched.
void TCad_APAC::BuscaProcedimento(int linha)
{
    if (linha < 1 || linha > 6 || !APAC->active() || (APAC->state() == db::State::Browse && APAC->isEmpty()))
        return;
    const std::optional<QString> codigo = EscolheProcedimentoSUS();
    if (!codigo)
        return;
    if (!poeEmEdicao())
        return;
    // For linha 2 the code goes to PROCED2 and the focus moves on to QTDE2, ready for the
    // quantity.
    APAC->field(QStringLiteral("PROCED%1").arg(linha)).setValue(*codigo);
    if (QWidget* qtde = Campos.value(QStringLiteral("QTDE%1").arg(linha)))
        qtde->setFocus();
}

// The CID pickers share this method and differ only in the column they pass, which must be a field
// of APAC.
void TCad_APAC::BuscaCid(const QString& coluna)
{
    if (!APAC->active() || (APAC->state() == db::State::Browse && APAC->isEmpty()))
        return;
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(Dados->UsuarioLogado());
    // Only a result of 1 counts as a choice; any other leaves the row as it was.
    if (ConsultaCID->ShowCid10() != 1)
        return;
    const QString cid = ConsultaCID->CID10();
    if (poeEmEdicao())
        APAC->field(coluna).setValue(cid);
}

void TCad_APAC::BuscaCidProcedimento()
{
    if (!APAC->active() || (APAC->state() == db::State::Browse && APAC->isEmpty()))
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("CID10Proc"));
    // Skips the first two characters and takes the next eight: "0123456789" gives "23456789". An
    // empty PROCED1 gives an empty code, and the list is still opened.
    Consulta->CodigoAMB = APAC->field(QStringLiteral("PROCED1")).asString().trimmed().mid(2, 8);
    if (Consulta->ShowCid10Proc() != 1)
        return;
    const QString cid = Consulta->CID10Proc();
    if (poeEmEdicao())
        APAC->field(QStringLiteral("CID")).setValue(cid);
}

void TCad_APAC::BuscaProfissional()
{
    // The row goes into edit before the list opens.
    if (!poeEmEdicao())
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // When nothing is chosen PROFISSIONAL keeps its value, but the row stays in edit.
    if (Consulta->ShowMedicos() == 1)
        APAC->field(QStringLiteral("PROFISSIONAL")).setValue(Consulta->A_Medicos());
}

// Handles F1 in the principal CID and passes everything else to the base form. isHidden is true
// only after an explicit hide, so it reflects the CidPorProcedimento mode and not which tab is
// showing.
bool TCad_APAC::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && alvo == Campos.value(QStringLiteral("CID")) &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        // With the CID bound to the procedure's links the free lookup stays shut.
        if (BuscaCidPrincipal && !BuscaCidPrincipal->isHidden())
            ui::guarded([this] { BuscaCid(QStringLiteral("CID")); });
        // The key is consumed even when no lookup opens, so F1 goes no further from this field.
        return true;
    }
    return ui::EntryForm::eventFilter(alvo, evento);
}
