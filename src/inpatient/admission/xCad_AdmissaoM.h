// "Admissão Médica": the physician's admission notes of the current attendance, the
// latest shown; header, the history, examination and plan tabs, the field checks, the
// author and signature rules and the print of the note. The main window keeps one
// window and reopens it for each attendance.
#pragma once

#include <QMap>

#include "platform/ui/EntryForm.h"

class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class BancoImagensQuadro;
namespace ui {
class DBGrid;
}
class TRelAdmissaoMedica;

class TCad_Admissao : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Admissao(QWidget* parent = nullptr);
    ~TCad_Admissao() override;

    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_Admissao* Instancia();
    // Reopens on the attendance and goes to its latest note.
    void Carrega(int codigocps);

    void include() override;
    void change() override;
    void remove() override;
    void confirm() override;
    void cancel() override;

    // "Imprimir" and "Assinatura - A1": the report of the current note.
    void Imprime();
    // "Assinatura - A3": opens the cloud signature's authorization page in the browser.
    void AssinaA3();
    // "AIH": the AIH requested-procedure editor for the note's attendance.
    void AIHClick();
    // "Busca Cod. Principal", "Busca CID" (and F1 in the CID field).
    void BuscaPrincipalClick();
    void BuscaCIDClick();
    // The substance lookup of the allergy grid (F1, the space bar).
    void SubstanciaAlergia();
    // Reloads the patient's allergies (tab "Alergias").
    void AbreAlergias();

    db::DataSet* Admissao;
    db::DataSource* XAdmissao;
    QMap<QString, QWidget*> Campos;   // bound controls by column
    QTabWidget* Fichas;               // "Histórico/Motivo-F7", "Exame Físico-F8", "Plano/Condição-F9"
    BancoImagensQuadro* Imagens = nullptr;   // tab "Imagens": the attendance's record pictures
    QPushButton *Imprimir, *AssinaturaA1, *AssinaturaA3, *AIH = nullptr;
    QPushButton *BuscaPrincipal = nullptr, *BuscaCID = nullptr;
    QWidget* TabAlergias = nullptr;
    db::DataSet* Alergias = nullptr;   // PACIENTEALERGIA of the note's patient
    db::DataSource* xAlergias = nullptr;
    ui::DBGrid* GridAlergias = nullptr;
    int CodigoCPS = 0;
    std::unique_ptr<TRelAdmissaoMedica> Relatorio;

protected:
    void updateButtons() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriaAlergias();
    void CriaBuscas(QWidget* principal, QWidget* cid);
    void PintaAbas();
    void Valida(db::DataSet& ds);
    void RecusaSeNaoPode(bool excluir);
    void AbreImagensDoAtendimento();
    QMdiSubWindow* janela_ = nullptr;
};
