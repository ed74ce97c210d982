/*
 * Runs the single window in which the APARELHOFISIO table is edited directly in a grid. Abre makes
 * the window or brings back the one held by KeptSubWindow, Destroi deletes it, and the destructor
 * makes the holder forget it. Insert, edit and delete rights are read from the data module's
 * current access row, on creation and again at each reopening, so that row has to be in place
 * before Abre is called.
 */
#include "consultation/xCad_Aparelhos.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/xAjudaOnline.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"

TCad_Aparelhos::TCad_Aparelhos(TDados& dados, QWidget* parent) : ui::EntryForm(parent), dados_(dados)
{
    setObjectName(QStringLiteral("Cad_Aparelhos"));
    setWindowTitle(NomePrograma());
    Aparelhos = DataSetFatura(dados, this, "Aparelhos", {"SELECT * FROM APARELHOFISIO", "ORDER BY INDICE"});
    Aparelhos->setUpdateTable(QStringLiteral("APARELHOFISIO"), QStringLiteral("INDICE"));
    // AparelhosAfterInsert previews the key from this same generator; the two names have to stay
    // equal.
    Aparelhos->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_APARELHOFISICO"));
    {
        using enum db::FieldType;
        dados::declaraCampos(*Aparelhos, {
            {"INDICE", Integer},
            {"NOME", String, 50, dados::Obrigatorio},
            {"LIMITE", Integer, 0, dados::Obrigatorio},
        });
    }
    Aparelhos->field(QStringLiteral("INDICE")).displayLabel = QStringLiteral("Codigo");
    Aparelhos->field(QStringLiteral("NOME")).displayLabel = QStringLiteral("Descrição");
    Aparelhos->field(QStringLiteral("LIMITE")).displayLabel = QStringLiteral("Limite (p/ Hora)");
    Aparelhos->afterInsert = [this](db::DataSet& ds) { AparelhosAfterInsert(ds); };
    xAparelhos = FonteNomeada(Aparelhos, this, "xAparelhos");
    setDataSource(xAparelhos);
    setKeyFields(QStringLiteral("INDICE"));

    // One editable grid: the list is the record.
    PageControl->tabBar()->hide();
    // removeTab takes the page out of the tabs without deleting it, so the base form's pointers to
    // it stay valid.
    PageControl->removeTab(PageControl->indexOf(TabCadastro));
    Grid->setDataSource(xAparelhos);
    Grid->addColumn(QStringLiteral("INDICE"));
    Grid->addColumn(QStringLiteral("NOME"));
    Grid->addColumn(QStringLiteral("LIMITE"));
    Grid->setEditingEnabled(true);
    PintaLinhaGrid(*Grid);
    Primeiro->setToolTip(QStringLiteral("Primeiro Registro"));
    Anterior->setToolTip(QStringLiteral("Registro Anterior"));
    Proximo->setToolTip(QStringLiteral("Proximo Registro"));
    Ultimo->setToolTip(QStringLiteral("Ultimo Registro"));
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    Ajuda = new QPushButton(QStringLiteral("Ajuda"), this);
    Ajuda->setObjectName(QStringLiteral("Ajuda"));
    ui::connect(Ajuda, &QPushButton::clicked, this, [] { AbreAjudaOnline(240); });
    buttonBar()->addWidget(Ajuda);

    // The rights come before updateButtons, which sets the buttons for the opened dataset under
    // those rights.
    LeDireitos();
    Aparelhos->open();
    updateButtons();
}

TCad_Aparelhos::~TCad_Aparelhos()
{
    // Runs however the form is destroyed, also when its parent window deletes it; otherwise
    // Instancia would hand out a dangling pointer.
    ui::KeptSubWindow<TCad_Aparelhos>::of().forget(this);
}

TCad_Aparelhos* TCad_Aparelhos::Instancia()
{
    // Never creates the form; it gives what the holder has at the moment.
    return ui::KeptSubWindow<TCad_Aparelhos>::of().form;
}

TCad_Aparelhos& TCad_Aparelhos::Abre(QMdiArea& area, TDados& dados)
{
    auto& kept = ui::KeptSubWindow<TCad_Aparelhos>::of();
    // ensure answers true when it has just made the form, whose constructor has already read the
    // rights. A reused form may date from another access row, so its rights and buttons are set
    // again.
    if (!kept.ensure(area, [&dados] { return new TCad_Aparelhos(dados); })) {
        kept.form->LeDireitos();
        kept.form->updateButtons();
    }
    kept.showMaximized();
    return *kept.form;
}

void TCad_Aparelhos::Destroi()
{
    auto& kept = ui::KeptSubWindow<TCad_Aparelhos>::of();
    // The window pointer is copied first because deleting the form runs forget on the holder. The
    // form goes before its window: the other way round, the window would delete its child and the
    // form would be deleted twice.
    QMdiSubWindow* j = kept.window;
    delete kept.form;
    delete j;
}

void TCad_Aparelhos::LeDireitos()
{
    if (dados_.UsuarioLogado() == 1) {
        setRights(true, true, true);
        return;
    }
    db::DataSet* a = dados_.Acesso;
    // The row counts only if it belongs to the logged user; a closed, empty or foreign row denies
    // all three rights.
    const bool linha = a && a->active() && !a->isEmpty() &&
                       a->field(QStringLiteral("OPERADOR")).asInteger() == dados_.UsuarioLogado();
    // Testing linha first keeps a null Acesso from being read. For user 7 on a row with OPERADOR
    // 7, INCLUIR "S", ALTERAR "N" and EXCLUIR "N", the result is setRights(true, false, false).
    // The comparison is case-sensitive, so "s" grants nothing.
    const auto direito = [&](const char* coluna) {
        return linha && a->field(QLatin1String(coluna)).asString() == QLatin1String("S");
    };
    setRights(direito("INCLUIR"), direito("ALTERAR"), direito("EXCLUIR"));
}

void TCad_Aparelhos::AparelhosAfterInsert(db::DataSet& ds)
{
    // Only a preview: the key is drawn from the generator when the row is posted.
    ds.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_APARELHOFISICO"), ds.database()));
}
