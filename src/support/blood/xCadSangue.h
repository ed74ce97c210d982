// "Agência Transfusional": the transfusion agency's requests (an immediate transfusion or
// a reservation for surgery, for an attendance, by a professional), one at a time, and the
// compatibility tests of the bags for the request's patient, with the recipient sheet.
#pragma once

#include <memory>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;
class TFiltroAgenciaTransf;
class TRelCompatSangue;

namespace ui {
class DBEdit;
class DBGrid;
}

class TCad_Sangue : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Sangue(QWidget* parent = nullptr);
    ~TCad_Sangue() override;

    // The kept window of the menu entry: created on first use, afterwards maximised.
    static void Mostra(QMdiArea& area);
    static TCad_Sangue* Instancia();

    // The rights of the program on the include, change and delete buttons.
    void FormActivate();

    void include() override;
    void change() override;
    void remove() override;
    void confirm() override;
    void cancel() override;
    // Single-record browsing: each move reads the neighbour request by key.
    void first() override;
    void prior() override;
    void next() override;
    void last() override;

    void BuscaNumero();            // F6 or the search button: "Ir Para"
    void BuscaProntuario();        // F1 in "Prontuário" or "Busca Prontuário"
    void BuscaProfissional();      // F1 in "Profissional" or "Busca Profissional"
    void Imprimir();               // the recipient sheet
    void Filtro();
    void Ajuda();

    db::DataSet* Sangue = nullptr;   // the request shown; line 2 holds its condition
    db::DataSource* xSangue = nullptr;
    db::DataSet* Compat = nullptr;   // the tests of the request's patient
    db::DataSource* xCompat = nullptr;
    ui::DBGrid* GridTestes = nullptr;
    ui::DBEdit *Prontuario = nullptr, *Profissional = nullptr;
    QLabel *NomePaciente = nullptr, *NomeProfissional = nullptr, *FatorRH = nullptr, *GrupoSang = nullptr;
    QToolButton *BotaoBusca = nullptr, *BotaoAjuda = nullptr;
    QPushButton *BuscaProntuarioBotao = nullptr, *BuscaProfissionalBotao = nullptr, *BotaoImprimir = nullptr,
                *BotaoFiltro = nullptr;
    QCheckBox* DiretoImpressora = nullptr;   // "Direto p/ Impressora"
    int CodigoPac = 0;                       // the patient of the request shown, 0 for none
    std::unique_ptr<TRelCompatSangue> RelCompatSangue;
    TFiltroAgenciaTransf* FiltroAgenciaTransf = nullptr;

protected:
    void updateButtons() override;

private:
    void mostraUltimo();
    void mostraPaciente();
    void mostraProfissional();
    void validaAtendimento(db::Field& campo);
    QMdiSubWindow* janela_ = nullptr;
};
