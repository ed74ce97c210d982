// "Auditoria na Marcação de Consulta/Exames": the recorded changes of the current
// appointment (table MARCACAO_AUDITORIA, written by the appointment table's trigger) with
// their users, and what each change altered.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TAuditMarcacao : public QDialog {
public:
    explicit TAuditMarcacao(TDados& dados, QWidget* parent = nullptr);
    ~TAuditMarcacao() override;

    void FormActivate();   // lists the current appointment's changes
    // A click on either band: the user the database session carries.
    void Panel1Click();

    std::unique_ptr<db::DataSet> Auditoria;
    std::unique_ptr<db::DataSource> DSAuditoria;
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel *Panel1 = nullptr, *Panel2 = nullptr;   // "Historico de Mudanças ...", "Log de Mudanças"
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TDados& dados_;
};
