// The data-entry pattern every registry form follows: a list tab with the rows and an
// edit tab with the record's controls; Incluir, Alterar, Excluir (after confirmation),
// Confirmar and Cancelar; record navigation; the state label ("Incluindo...",
// "Editando...", "Navegando..."); buttons that follow the dataset's state and the
// user's rights. After each post or delete the transaction is committed (the save is on
// the server before the form says so or goes on), the dataset reopened and the cursor put back on the same record (after an insert, the
// key the insert produced; after a delete, the row the cursor moved to).
//
// A form derives from it (or holds one), puts its controls on TabCadastro, its columns
// on Grid, sets the data source and key, and overrides the steps it does differently:
//
//   class TCad_Setores : public ui::EntryForm {
//       TCad_Setores() { setDataSource(&Setores); setKeyFields("CODIGO");
//                        auto* l = new QFormLayout(TabCadastro); l->addRow("Nome", Nome = new ui::DBEdit(...)); }
//       void include() override { EntryForm::include(); Nome->setFocus(); }
//   };
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {

class DBGrid;

class EntryForm : public QWidget {
    Q_OBJECT
public:
    explicit EntryForm(QWidget* parent = nullptr);
    ~EntryForm() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    db::DataSet* dataSet() const;
    // The fields that find the record again after reopening ("CODIGO" or "A;B").
    void setKeyFields(const QString& keyFields) { keyFields_ = keyFields; }
    const QString& keyFields() const { return keyFields_; }

    // The user's rights on this program (include, change, delete).
    void setRights(bool include, bool change, bool remove);

    // A list held newest first whose record buttons still walk the records in the order
    // they were made: "first" is the oldest, "next" one newer.
    bool newestFirst = false;

    // Questions: deleting always asks; cancelling asks only when a text is set.
    QString deleteQuestion = QStringLiteral("Excluir Registro?");
    QString cancelQuestion;

    // Widgets.
    QTabWidget* PageControl;
    QWidget* TabLista;
    QWidget* TabCadastro;
    DBGrid* Grid;
    QToolButton* Primeiro;
    QToolButton* Anterior;
    QToolButton* Proximo;
    QToolButton* Ultimo;
    QPushButton* Incluir;
    QPushButton* Alterar;
    QPushButton* Excluir;
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;
    QLabel* Estado;
    // The bottom bar, for the form's own buttons (print, search ...).
    QHBoxLayout* buttonBar() const { return buttonBar_; }

    // The steps the buttons run (each through the exception guard).
    virtual void include();
    virtual void change();
    virtual void remove();
    virtual void confirm();
    virtual void cancel();
    virtual void first();
    virtual void prior();
    virtual void next();
    virtual void last();

    // Commit, reopen, and back to the record with `key` (none: the same row number).
    void commitAndReposition(const QVariant& key);
    // The key of the current row.
    QVariant currentKey() const;

    static QString stateText(db::State state);

signals:
    void saved(const QVariant& key);     // after a post and its reposition
    void removed();                      // after a delete and its reposition

protected:
    // Buttons and label by state; forms add their own rules after calling it.
    virtual void updateButtons();

private:
    void run(void (EntryForm::*step)());

    QPointer<db::DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    QString keyFields_;
    QHBoxLayout* buttonBar_;
    bool canInclude_ = true;
    bool canChange_ = true;
    bool canRemove_ = true;
};

}  // namespace ui
