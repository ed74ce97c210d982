// "Solicitação de Regulação": the regulation requests of the current attendance's
// patient, newest first; a new request is filled from the attendance's records; the
// "Ficha" button prints the regulation sheet. The main window keeps one window and
// reopens it for each attendance.
#pragma once

#include <QMap>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabBar;
class TFicha_Regulacao;

class Tregulacao : public ui::EntryForm {
    Q_OBJECT
public:
    explicit Tregulacao(QWidget* parent = nullptr);
    ~Tregulacao() override;

    // The kept window: created and shown on first use, reopened on the patient of the
    // attendance `codigocps` and put on the newest request; true when created now.
    static bool Abre(QMdiArea& area, int codigocps);
    static Tregulacao* Instancia();
    // Reopens the list on the patient of attendance `codigocps` (the attendance new
    // requests are written on) and goes to the newest request.
    void Carrega(int codigocps);

    void include() override;
    void change() override;
    void remove() override;
    void confirm() override;
    void cancel() override;
    // Navigation runs in time order over the newest-first list.
    void first() override;
    void prior() override;
    void next() override;
    void last() override;

    void Ficha();    // the sheet of the current request
    void Copiar();   // a new request with the current one's texts

    db::DataSet* Regulacao;
    db::DataSource* XRegulacao;
    QMap<QString, QWidget*> Campos;   // bound controls by column
    QComboBox* Ambulancia;
    QTabBar* Abas;
    QPushButton *BotaoFicha, *BotaoCopiar;
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora"
    int CodigoCPS = 0;             // the attendance new requests belong to
    std::unique_ptr<TFicha_Regulacao> FichaRegulacao;

private:
    void Padroes();
    void RecusaSeNaoPode(bool excluir);
    void MostraAmbulancia();
    void PintaAbas();
    QMdiSubWindow* janela_ = nullptr;
};
