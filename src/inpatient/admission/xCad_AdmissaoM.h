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

    db::DataSet* Admissao;
    db::DataSource* XAdmissao;
    QMap<QString, QWidget*> Campos;   // bound controls by column
    QTabWidget* Fichas;               // "Histórico/Motivo-F7", "Exame Físico-F8", "Plano/Condição-F9"
    BancoImagensQuadro* Imagens = nullptr;   // tab "Imagens": the attendance's record pictures
    QPushButton *Imprimir, *AssinaturaA1, *AssinaturaA3;
    int CodigoCPS = 0;
    std::unique_ptr<TRelAdmissaoMedica> Relatorio;

private:
    void Valida(db::DataSet& ds);
    void RecusaSeNaoPode(bool excluir);
    void AbreImagensDoAtendimento();
    QMdiSubWindow* janela_ = nullptr;
};
