// "Selecionar Guiche": the service counters with their last ticket number. "&Imprimir"
// and "&Prioridade" issue a ticket of the counter under the cursor to the patient the
// shared patient dataset stands on and print it; "&Zerar Painel" sets the listed counters
// back to 0; a click on the bottom panel turns the dialog into the counters' panel.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;
class QWidget;
class TPacSenha;

namespace db {
class Database;
}
namespace ui {
class DBGrid;
}

// The ticket number issued at one counter, recorded in GUICHELISTA for the patient. The
// counter is advanced by one statement and the ticket recorded in the same transaction,
// which waits for another desk issuing at that moment and is tried again when that desk
// committed first, so two desks never receive one number. After 999 the next is 1.
// Raises db::EngineError when the ticket cannot be recorded (nothing is recorded then).
int EmiteSenhaGuiche(db::Database& banco, int indice, int codigopac, bool prioridade);

class TGuiche : public QDialog {
    Q_OBJECT
public:
    explicit TGuiche(QWidget* parent = nullptr);
    ~TGuiche() override;

    ui::DBGrid* DBGrid1;
    QWidget* Painel;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;   // "&Imprimir", "&Prioridade", "&Zerar Painel", "&Fechar"
    QCheckBox* SomenteAtivos;                           // "Somente Ativos"
    std::unique_ptr<TPacSenha> PacSenha;

    void FormActivate();
    void SomenteAtivosClick();
    void Emite(bool prioridade);
    void ZerarClick();
    void PainelClick();

    // Where the ticket goes; the program prints it, the tests read it.
    static std::function<void(TPacSenha&)>& SaidaSenha();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
