// "Prevenção Lesão de Pele": the nurses' pressure-injury prevention records of every
// attendance, one assessment each (admission state, the Braden items with their total and
// risk band, the prevention measures), with the lesions the patient already has, one body
// region per row. The main window keeps one window for the whole run.
#pragma once

#include <QMap>
#include <QPoint>
#include <memory>

#include "inpatient/wounds/xRegioesCorpo.h"
#include "platform/ui/EntryForm.h"

class QGroupBox;
class BancoImagensQuadro;
class TFicha_Prevencao2;
class QLabel;
class QMdiArea;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class DBDateEdit;
class DBGrid;
class DBRadioGroup;
}  // namespace ui

namespace wounds {
class TMapaCorporal;
}

class TPrevencaoLesaoPele : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TPrevencaoLesaoPele(QWidget* parent = nullptr);
    ~TPrevencaoLesaoPele() override;

    // The kept window: made on first use on the last record, afterwards only maximised.
    static bool Abre(QMdiArea& area);
    static TPrevencaoLesaoPele* Instancia();


    // The delete; the record made after the deleted one takes its place.
    void remove() override;

    void calcEscalaBraden();
    void BotaoCodigoClick();      // go to a record by its code
    void SpeedButton1Click();     // the professional lookup
    void SpeedButton2Click();     // the attendance lookup
    void SpeedButton3Click();     // the bed board
    void BitBtn1Click();          // "Imprimir"
    void BitBtn2Click();          // "Salvar" of the lesion row
    void BitBtn3Click();          // "Cancelar" of the lesion row
    void BitBtn4Click();          // "Excluir" of the lesion row
    // A lesion row of the current record for a body region (the record saved first).
    void NovaLesao(int parteDoCorpo);
    // A region button of the body map: the pick.
    void Parte3Click(int numero, wounds::Figura figura, QPoint semente);
    void PageControl2Change();

    db::DataSet* PeleInfo = nullptr;
    db::DataSource* DataSource = nullptr;
    db::DataSet* Pele = nullptr;
    db::DataSource* XPele = nullptr;

    QLabel *w_codigopac = nullptr, *w_paciente = nullptr, *w_med = nullptr, *w_Braden = nullptr;
    QToolButton *BotaoCodigo = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    ui::DBRadioGroup* TiposColchao = nullptr;   // "Tipos de Colchão"
    ui::DBDateEdit* DataColchao = nullptr;      // its "Data/Hora"
    ui::DBGrid* DBGrid2 = nullptr;              // the lesion rows
    QWidget *PanelEsquerdo = nullptr, *TabLesao = nullptr, *TabSheet8 = nullptr;
    wounds::TMapaCorporal* Mapa = nullptr;            // the body map with its header Cabecalho
    BancoImagensQuadro* BancoImagens1 = nullptr;      // "Anexo"
    QTabWidget* PageControl2 = nullptr;
    QWidget* DetalheLesao = nullptr;            // "Tipo de Lesão" and "Caracteristicas"
    QWidget *SubGrupoCateter = nullptr, *SubGrupoDreno = nullptr;   // under "Cirúrgica"
    QMap<QString, QWidget*> Campos;             // the bound controls by column
    QMap<QString, QGroupBox*> Grupos;           // the lesion groups shown by their kind box
    std::unique_ptr<TFicha_Prevencao2> Ficha;   // made on the first print, run again for later ones

protected:
    void updateButtons() override;

private:
    QWidget* criaCabecalho();
    QWidget* criaPainelEsquerdo();
    QWidget* criaMedidas();
    QWidget* criaLesoes();
    void DataSourceDataChange();
    void XPeleDataChange();
    void mostraGrupos();
    void mostraColchao();
    void gravaLesoes();
};
