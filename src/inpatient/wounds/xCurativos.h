// "Curativos": the nurses' wound-dressing records of emergency and inpatient attendances,
// one lesion row per picked body region with its type, characteristics and dressing
// prescription; printed with its dressing text, copied into a new record, with the
// attendance's images beside it. The main window keeps one window for the whole run;
// it opens on the newest record and holds one record at a time.
#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>

#include "core/xRotinasNavegacao.h"
#include "inpatient/wounds/xRegioesCorpo.h"

class BancoImagensQuadro;
class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TFicha_Curativo;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
}  // namespace ui

namespace wounds {
class PaginasLesao;
class TMapaCorporal;
}  // namespace wounds

class TCurativos : public QWidget {
    Q_OBJECT
public:
    explicit TCurativos(QWidget* parent = nullptr);
    ~TCurativos() override;

    // The kept window: made on first use, afterwards only maximised.
    static bool Abre(QMdiArea& area);
    static TCurativos* Instancia();

    void FormActivate();
    void Button1Click(Direcao direcao);
    void BotaoCodigoClick();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void BotaoAuditoriaClick();
    void SpeedButton1Click();   // professional
    void SpeedButton2Click();   // attendance by patient
    void SpeedButton3Click();   // bed board
    void BitBtn2Click();        // "Salvar" of the lesion row
    void BitBtn3Click();        // "Cancelar" of the lesion row
    void BitBtn4Click();        // "Excluir" of the lesion row
    void DBRadioGroup1ContextPopup(ui::DBRadioGroup* grupo);   // remembers the group; the menu opens
    void Cancelar1Click();
    void BitBtn5Click();        // "Copiar"
    void BitBtn1Click();        // "Imprimir"
    void PageControl1Change();
    void Edit1Change();
    // A region button: the pick of the body map.
    void parte28Click(int numero, wounds::Figura figura, QPoint semente);

    db::DataSet* PELEGRUPO_INFO = nullptr;
    db::DataSource* xPELEGRUPO_INFO = nullptr;
    db::DataSet* Pelegrupo = nullptr;
    db::DataSource* xPeleGrupo = nullptr;
    db::DataSet* Atendimentos = nullptr;
    db::DataSource* xAtendimentos = nullptr;

    ui::DBEdit *EditCodigo = nullptr, *DBEdit1 = nullptr, *w_DataHora = nullptr, *w_Medico = nullptr,
               *w_CodigoCPS = nullptr;
    QLabel *w_med = nullptr, *w_codigopac = nullptr, *w_paciente = nullptr, *Estado = nullptr;
    QToolButton *BotaoCodigo = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *BotaoAuditoria = nullptr;
    wounds::TMapaCorporal* Mapa = nullptr;   // PageControl3 with its header
    ui::DBGrid* DBGrid2 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet7 = nullptr, *TabSheet5 = nullptr, *Tela1 = nullptr, *TabSheet4 = nullptr;
    wounds::PaginasLesao* PageControl2 = nullptr;
    BancoImagensQuadro* BancoImagens1 = nullptr;
    QTextEdit* Texto = nullptr;
    QLineEdit* Edit1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QWidget* PanelBottom = nullptr;
    QToolButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *Incluir = nullptr, *Alterar = nullptr, *Excluir = nullptr, *Confirmar = nullptr,
                *NaoConfirmar = nullptr, *BitBtn1 = nullptr, *BitBtn5 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Cancelar1 = nullptr;
    std::unique_ptr<TFicha_Curativo> Ficha;   // made on the first print, reused afterwards

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* criaCabecalho();
    QWidget* criaLesoes();
    QWidget* criaPaginas();
    QWidget* criaRodape();
    void liga();

    void xPELEGRUPO_INFODataChange();
    void xPELEGRUPO_INFOStateChange();
    void xPeleGrupoStateChange();
    void xPeleGrupoDataChange();
    void PELEGRUPO_INFOAfterInsert();
    void PELEGRUPO_INFOAfterEdit();
    void CODIGOCPSValidate();
    void PelegrupoAfterPost(db::DataSet& d);
    void PelegrupoAfterInsert();

    void abreFiltro(const FiltroRegistro& filtro);
    void abreRegistro(int indice);
    bool gravaRegistroPendente();   // false when a refused post left it editing
    bool temRegistro() const;
    void preparaFiguras(QImage& frente, QImage& costas);

    bool dadosSuspensos_ = false;
    bool incluindoRegistro_ = false;
};
