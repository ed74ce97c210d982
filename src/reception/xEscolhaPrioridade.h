// "Determinação de Prioridade": the priority group of an emergency patient, chosen into
// the shared header's PRIORIDADE. It never posts: the save of the attendance stores it.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
namespace ui {
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TEscolhaPrioridade : public QDialog {
    Q_OBJECT
public:
    // The dialog of the run, created on first use.
    static TEscolhaPrioridade& Instancia(QWidget* dono = nullptr);
    static void Destroi();

    void FormShow();
    void DBRadioGroup1Change();

    ui::DBRadioGroup* DBRadioGroup1;
    QGroupBox* Panel1;      // "Outros": the free text
    ui::DBMemo* DBMemo1;
    QPushButton* BitBtn1;   // OK

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit TEscolhaPrioridade(QWidget* parent);
};
