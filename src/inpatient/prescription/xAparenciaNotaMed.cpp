/*
 * Recolours the prescription window by walking its child widgets: group boxes and labels are
 * picked by the text they show, grids by their type, and three panels individually. The two paint
 * functions leave a widget alone when it is null or the colour is invalid, so lookups can be
 * handed to them unchecked. The colours come from the form's TDados, and the button pictures are
 * loaded last.
 */
#include "inpatient/prescription/xAparenciaNotaMed.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "platform/ui/DBGrid.h"

namespace {
namespace WS_UNIDADE {

// The panels whose titles take the installation's title colour.
constexpr const char* paineisComTitulo[] = {
    "Observações",
    "Alergias",
    "Soluções p/ Venoclise",
    "Conteudo",
    "Exames/Proced. e Interconsultas",
    "Justificar Exames (Quando  se fizer necessário)",
    "Medicações (F1 para busca de itens)",
    "Antibióticos",
    "Culturas",
    "Controle dos Dados Vitais",
};

// The match is exact, down to case, accents and the double space in "Quando  se", so a caption
// reworded in the window loses its colour until the list is changed too.
bool temTituloColorido(const QString& titulo)
{
    for (const char* t : paineisComTitulo)
        if (titulo == QString::fromUtf8(t))
            return true;
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

void PintaTituloNotaMed(QWidget* titulo, const QColor& cor)
{
    if (!titulo || !cor.isValid())
        return;
    // A group box draws its title as a style sub-control, so its background needs a style sheet;
    // `cor.name()` gives the "#rrggbb" form, such as "#000080".
    if (qobject_cast<QGroupBox*>(titulo)) {
        titulo->setStyleSheet(
            QStringLiteral("QGroupBox::title { background-color: %1; color: white; padding: 0 4px; }").arg(cor.name()));
        return;
    }
    // Without auto-fill a label leaves its background unpainted and the Window colour would not
    // show.
    titulo->setAutoFillBackground(true);
    QPalette p = titulo->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(p);
}

void PintaFundoNotaMed(QWidget* painel, const QColor& cor)
{
    if (!painel || !cor.isValid())
        return;
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, cor);
    painel->setPalette(p);
}

void AplicaAparenciaNotaMed(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    const TDados& dados = form.dados();
    for (QGroupBox* painel : form.findChildren<QGroupBox*>())
        if (d::temTituloColorido(painel->title()))
            PintaTituloNotaMed(painel, dados.CorTitulo);
    for (QLabel* rotulo : form.findChildren<QLabel*>())
        if (d::temTituloColorido(rotulo->text()))
            PintaTituloNotaMed(rotulo, dados.CorTitulo);
    for (ui::DBGrid* grade : form.findChildren<ui::DBGrid*>())
        grade->setTitleColor(dados.CorDBGridTit);
    PintaFundoNotaMed(form.PanelCabecalho(), dados.CorDBGrid);
    PintaFundoNotaMed(form.PanelValidade(), dados.CorDBGrid);
    PintaFundoNotaMed(form.findChild<QWidget*>(QStringLiteral("PanelSinaisVitais")), dados.CorDBGrid);

    CarregaBotoesNavegacao(form.Primeiro(), form.Anterior(), form.Proximo(), form.Ultimo(), form.Incluir(), form.Alterar(),
                           form.Excluir(), form.Confirmar(), form.NaoConfirmar());
    // Null when the window holds no evolutions part; its buttons are then skipped.
    if (TEvolucoesNotaMed* e = form.EvolucoesNotaMed()) {
        CarregaBotoesEdicao(e->BotaoIncluirEvolucao, e->BotaoAlterarEvolucao, e->BotaoDeletarEvolucao,
                            e->BotaoGravaEvolucao, e->NaoConfirmarEvolucao);
        FiguraDoBotao(e->BitBtn84, QStringLiteral("print1.bmp"));
    }
}
