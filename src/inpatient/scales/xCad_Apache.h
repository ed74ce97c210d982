// "Cadastro Apache": the ICU research protocol of one prescription (admission, the APACHE
// II values of the first 24 hours, the stay, the discharge, the follow-up), every value
// typed by hand. The prescription editor creates the form once, sets NumeroPrescricao
// and calls Mostra() every time; the rights are those of its own program.
#pragma once

#include <QDialog>
#include <QMap>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBDateEdit;
class DBEdit;
class EntryForm;
}  // namespace ui

class TQRApache;

class TCad_Apache : public QDialog {
    Q_OBJECT
public:
    explicit TCad_Apache(QWidget* parent = nullptr, db::Database* banco = nullptr,
                         db::Transaction* transacao = nullptr);
    ~TCad_Apache() override;

    int NumeroPrescricao = 0;
    // The menu program whose rights the form follows: the prescription editor's.
    QString ProgramaPrescricao = QStringLiteral("Prescrição");

    // The activation: the prescription's rows and the user's rights, then the form modally.
    int Mostra();
    void Abre();
    // "Busca pelo Nome - F3": the row of a typed code.
    void BuscaCodigo();
    void Imprime();

    db::DataSet* Apache;
    db::DataSource* XApache;
    ui::EntryForm* Protocolo;
    QTabWidget* Secoes;          // "Admissão", "APACHE II (primeiras 24horas)", "Alta", "Histórico"
    ui::DBDateEdit* DataAdmissao;
    QMap<QString, QWidget*> Campos;   // every bound control by column
    QToolButton* Busca;
    QPushButton* Imprimir;
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora"
    TQRApache* Protocolo_Impresso = nullptr;   // made on the first print, kept

private:
    void MontaTela();
    void Direitos();
    void EstadoMudou();
    bool podeIncluir_ = false;
};
