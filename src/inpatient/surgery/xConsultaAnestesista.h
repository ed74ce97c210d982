// "Consulta Anestesista": the anaesthetist's pre-anaesthetic evaluation of a patient before
// surgery, one evaluation at a time: the measurements, the proposed procedure (confirmed
// with the user's password), twelve groups of clinical findings, other systems, the
// examination, the ASA class, and the evaluation's images. It needs no attendance and
// opens on the newest evaluation.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/EntryForm.h"

class BancoImagensQuadro;
class TConsultaEnf;
class TConsultaPreAnestesica;
class QMdiArea;
class QPushButton;
class QTabWidget;

namespace ui {
class DBEdit;
}

// The evaluation sheet of the prints' library, previewed for evaluation `indice`;
// unassigned, the print button stays disabled.
std::function<void(QWidget* dono, int indice)>& ImprimeAvaliacaoPreAnestesica();

class TConsultaAnestesista : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TConsultaAnestesista(QWidget* parent = nullptr);
    ~TConsultaAnestesista() override;

    // One maximised child window of `area` for the run.
    static TConsultaAnestesista& Abre(QMdiArea& area);
    static TConsultaAnestesista* Instancia();
    static void Destroi();

    std::unique_ptr<db::DataSet> AvaliacaoPre;
    std::unique_ptr<db::DataSource> xAvaliacaoPre;
    QTabWidget* Paginas = nullptr;
    QWidget *TabAvaliacao = nullptr, *TabOutras = nullptr, *TabImagens = nullptr;
    ui::DBEdit* w_CodigoPac = nullptr;
    QPushButton *BuscaPaciente = nullptr, *BuscaCodigo = nullptr, *Imprimir = nullptr;
    BancoImagensQuadro* Imagens = nullptr;
    // The hidden pages of the earlier consultation record.
    TConsultaEnf* ConsultaEnf = nullptr;
    TConsultaPreAnestesica* ConsultaPre = nullptr;

    // The row condition the evaluation is read with: the newest, or one number.
    void AbreAvaliacao(int indice = 0);
    // "Busca pelo Codigo   F6".
    void BuscaCodigoClick();
    void BuscaPacienteClick();
    void ImprimirClick();
    void LeDireitos();
    void updateButtons() override;
    void include() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaPaginas();
    void AvaliacaoPreNewRecord(db::DataSet& ds);
    void AvaliacaoPreAfterEdit(db::DataSet& ds);
    void CODIGOPACChange(db::Field& campo);
    void PROCPROPOSTOChange(db::Field& campo);
    void mostraImagens();

    int indiceAberto_ = 0;   // 0: the newest
    bool podeIncluir_ = false;
};
