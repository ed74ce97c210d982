// The about box: the program's version data, the installation's company, the databases
// with their state, and the tables the database layer reports.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    QWidget* PanelTopo;
    QTabWidget* PageControl1;
    QLabel *ProductName, *Versao, *Comentario, *Copyright;
    QLabel *w_Empresa, *Telefone, *Endereco, *email, *WebSite;
    QLabel* w_Licenca;
    QTableWidget* Grid;
    QTableWidget* GridTabelas;
    QPlainTextEdit* Memo1;
    QLabel* Label9;
    QWidget *Panel2, *Panel3, *Panel4, *Panel6, *Panel7;
    QPushButton* Panel5;   // "Fechar"
    QLineEdit *Edit1, *Edit2, *Edit3;

    void FormCreate();
    void FormActivate();
    void Panel5Click();
    // One step of the closing: 10 pixels less; true once the box is closed.
    bool EncolheUmPasso();
    void WebSiteClick();
    void emailClick();
    void Edit1Exit();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* fechamento_;
};

// The box, made once per run with the main window as owner, shown modally each time.
extern TAboutBox* AboutBox;
