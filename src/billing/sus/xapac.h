// "Registro de APAC": the requests for authorisation of high-complexity ambulatory
// procedures of one attendance, with the oncology, chemotherapy and glaucoma data on the
// back, the list of the patient's APACs and the APAC sheets. The main window keeps one
// window and reloads it for the attendance it is opened on.
#pragma once

#include <QMap>

#include "platform/ui/EntryForm.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;

namespace ui {
class DBGrid;
}

class TCad_APAC : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_APAC(QWidget* parent = nullptr);
    ~TCad_APAC() override;

    // The kept window: created on first use, shown maximised; every opening loads the
    // APACs of `codigocps` again, whatever a go-to left in the query.
    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_APAC* Instancia();

    // The attendance's APACs, placed on the last one.
    void Carrega(int codigocps);

    void include() override;
    void confirm() override;

    void BuscaNumero();     // "Busca pelo Codigo   F6": "Ir Para"
    void CarregaLista();    // the patient's APACs of every attendance
    void ListaDblClick();   // to the chosen APAC when it is among the rows loaded
    void LimparClick();     // "Limpar": no "Tipo de Saída"
    // The principal CID restricted to the principal procedure's links (`CIDPROCAIH` "S").
    void AplicaCidProcedimento();
    // The prints of the current APAC.
    void FrenteClick();
    void VersoClick();
    void LaudoClick();          // "Laudo médico pra emissão de APAC"
    void GlaucomaClick();       // "Conduta Terapeutica Glaucoma"
    void SolicitacaoClick();    // "Solicitação de Exame Procedimento"
    // The pickers: procedure row `linha` (1 to 6), a CID column, the CIDs of the principal
    // procedure ("CID10") and the professional ("Busca Profissional").
    void BuscaProcedimento(int linha);
    void BuscaCid(const QString& coluna);
    void BuscaCidProcedimento();
    void BuscaProfissional();

    db::DataSet* APAC = nullptr;        // the attendance's APACs, ordered by INDICE
    db::DataSource* xAPAC = nullptr;
    db::DataSet* ListaAPAC = nullptr;   // the patient's APACs, newest first
    db::DataSource* xListaAPAC = nullptr;
    ui::DBGrid* GridLista = nullptr;
    QMap<QString, QWidget*> Campos;     // the bound controls by column
    QToolButton* BotaoBusca = nullptr;
    QToolButton* BuscaCidPrincipal = nullptr;   // the free CID picker of the principal CID
    QPushButton *Limpar = nullptr, *Frente = nullptr, *Verso = nullptr, *Laudo = nullptr, *Glaucoma = nullptr,
                *Solicitacao = nullptr, *Cid10 = nullptr;
    QToolButton* BuscaProced[6] = {};
    QToolButton *BuscaCidSec = nullptr, *BuscaCidOutro = nullptr, *BuscaCidTumor = nullptr,
                *BuscaMedico = nullptr;   // "Busca Profissional"
    int CodigoCPS = 0;
    bool CidPorProcedimento = false;    // `CIDPROCAIH` "S"

protected:
    void updateButtons() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;   // F1 in the principal CID

private:
    void criaFrente(QWidget* pagina);
    void criaVerso(QWidget* pagina);
    void defineCampos(db::DataSet& ds);
    void validaProcedimento(db::Field& campo);
    void validaProfissional(db::Field& campo);
    void calcula(db::DataSet& ds);
    int indiceAtual() const;
    bool poeEmEdicao();   // a browsing row into edit; false without a row
    void criaBotoesImpressao();
    QMdiSubWindow* janela_ = nullptr;
};
