// "Relatório de Ocorrência": the record of one duty period — its date and professional in
// charge, observations, the last checks of the emergency cart, laryngoscope and
// defibrillator, the staff on duty with their shifts and the log of the period's events —
// and its print. One window for the run, inside the main window's area.
#pragma once

#include "platform/ui/EntryForm.h"

class QMdiArea;

namespace ui {
class DBGrid;
class DBLookupComboBox;
}  // namespace ui

class TCad_Ocorrencia : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Ocorrencia(QWidget* parent = nullptr);
    ~TCad_Ocorrencia() override;

    static void Mostra(QMdiArea& area);
    static TCad_Ocorrencia* Instancia();

    // Each activation: the include, change and delete rights of the user on this program.
    void FormActivate();

    void include() override;
    void Imprimir();      // pending staff and event rows stored first
    void Auditoria();     // F12

    // Before staff or events are typed: a report being included or changed is stored first.
    void EntraNasGrades();

    db::DataSet *Ocorrencia = nullptr, *Equipe = nullptr, *Eventos = nullptr, *Usuarios = nullptr;
    db::DataSource *xOcorrencia = nullptr, *xEquipe = nullptr, *xEventos = nullptr, *xUsuarios = nullptr;
    ui::DBLookupComboBox* Profissional = nullptr;
    ui::DBGrid *GridEquipe = nullptr, *GridEventos = nullptr;
    QPushButton *BotaoImprimir = nullptr, *BotaoAuditoria = nullptr;

protected:
    void updateButtons() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaDados();
    void criaTela();
    void escolheProfissionalDaEquipe();
};
