// "Boletim Redoda Diário": the short daily bulletins of an inpatient attendance, with
// the professional who gives each one, a search of every bulletin by patient name and the
// print of one bulletin per page. The main window keeps one window and reopens it for
// each attendance.
#pragma once

#include <memory>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;
class TListaBoletim;

namespace ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TCad_Boletim : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Boletim(QWidget* parent = nullptr);
    ~TCad_Boletim() override;

    // The kept window: created on first use with the attendance's bulletins on the last
    // one; afterwards maximised and reopened on the then-current attendance, on the first.
    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_Boletim* Instancia();

    // The bulletins of `codigocps` (the attendance new bulletins are written on).
    void Carrega(int codigocps);
    // The rights of the program, read again at every activation.
    void FormActivate();

    void include() override;
    void change() override;
    void confirm() override;

    void BuscaProfissional();     // "Busca Profissional" / F1
    void IrParaNumero();          // the go-to-number button / F6
    void BuscarChange();          // every change of "Buscar"
    void ListaDblClick();         // the bulletin of the search row, whatever its attendance
    void Imprimir();              // print or preview the current bulletin
    void Auditoria();             // "Auditória - F12"
    // The hint of the picture area, for the current bulletin (repositions the shared
    // attendance and patient on it).
    QString DetalhesPaciente();

    db::DataSet* Boletim = nullptr;
    db::DataSet* Lista = nullptr;
    db::DataSource* XBoletim = nullptr;
    db::DataSource* XLista = nullptr;
    QLineEdit* Buscar = nullptr;
    ui::DBEdit *Numero = nullptr, *A_MEDICOS = nullptr, *NomeMedico = nullptr, *Data = nullptr;
    ui::DBRadioGroup *Consciencia = nullptr, *Nutricao = nullptr, *Ventilacao = nullptr, *Impressao = nullptr;
    ui::DBMemo* Observacao = nullptr;
    QToolButton *BotaoIrPara = nullptr, *BotaoAuditoria = nullptr, *BotaoProfissional = nullptr;
    QWidget* Figura = nullptr;   // the picture area showing the patient's details
    QPushButton* BotaoImprimir = nullptr;
    QCheckBox* DiretoImpressora = nullptr;   // "Direto p/ Impressora"
    int CodigoCPS = 0;
    std::unique_ptr<TListaBoletim> ListaBoletim;

protected:
    void updateButtons() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void abreBoletins(const QString& condicao, const QVariantMap& valores);
    QMdiSubWindow* janela_ = nullptr;
};
