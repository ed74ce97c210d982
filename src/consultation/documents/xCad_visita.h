// "Visita do Intensivista Não Plantonista": the daily checklist visit of an intensive
// care bed by the intensivist not on duty (problems, prophylaxes, nutrition, antibiotics
// and devices, ventilation, sedation, glycaemic control, plan), one row per visit of an
// attendance, printed on one page. The main window keeps one window and reopens it for
// each attendance.
#pragma once

#include <QMap>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class QToolButton;

class TCad_Visita : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Visita(QWidget* parent = nullptr);
    ~TCad_Visita() override;

    // The kept window: created on first use with the attendance's visits on the last one;
    // afterwards maximised and reopened on the then-current attendance.
    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_Visita* Instancia();

    // The visits of `codigocps` (the attendance new visits are written on), on the last.
    void Carrega(int codigocps);
    // The rights of the program, then the visits opened when closed.
    void FormActivate();

    void include() override;
    void cancel() override;

    void IrParaNumero();   // the go-to-number button
    void Imprimir();       // "Imprimir": the visit shown, to the printer or the preview

    db::DataSet* CADVISITA = nullptr;
    db::DataSource* XCADVISITA = nullptr;
    QTabWidget* Paginas = nullptr;   // "Dados", "Outras Informações"
    QMap<QString, QWidget*> Campos;   // the bound controls by column
    QLabel* LabelAlta = nullptr;   // "Data de Alta:" and the discharge date
    QLabel *FiguraCovid = nullptr, *FiguraPulmao = nullptr;
    QToolButton *BotaoIrPara = nullptr, *BotaoAuditoria = nullptr, *BotaoAjuda = nullptr;
    QPushButton* BotaoImprimir = nullptr;
    QCheckBox* DiretoImpressora = nullptr;   // "Direto p/ Impressora"
    int CodigoCPS = 0;

protected:
    void updateButtons() override;

private:
    void criaPaginas();
    void validaAtendimento(db::Field& campo);
    void mostraAtendimento();
    QMdiSubWindow* janela_ = nullptr;
};
