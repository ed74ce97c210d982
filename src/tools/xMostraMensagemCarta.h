// "Mostra Mensagens Recebidas": the board on which the logged-in user reads the internal
// messages sent to him and flags them as read (which stops their senders from changing or
// deleting them). Opened modally from the main window's button and freed when closed.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TCheckDBGrid;
class BancoImagensQuadro;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBMemo;
}

class TMostraMensagemCarta : public QDialog {
    Q_OBJECT
public:
    explicit TMostraMensagemCarta(QWidget* parent = nullptr);

    // The main window's way: shown modally, then freed.
    static void Mostra(QWidget* dono);

    // Each showing, and each toggle of "Somente as não Lidas": the list again with its filter.
    void FormActivate();

    db::DataSet* Recebidas = nullptr;
    db::DataSource* xRecebidas = nullptr;
    QCheckBox* SomenteNaoLidas = nullptr;
    QLabel* AssuntoAtual = nullptr;
    TCheckDBGrid* Grid = nullptr;
    ui::DBMemo* Corpo = nullptr;
    QTabWidget* Paginas = nullptr;
    BancoImagensQuadro* Anexos = nullptr;
    QPushButton* Fechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
