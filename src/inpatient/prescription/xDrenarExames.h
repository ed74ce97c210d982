// "Drenar Exames": the billing user moves the exams ordered in the current attendance's
// prescriptions and intercurrence requests into its account, each exam once, and opens
// the report pages of its laboratory and imaging items.
//
// The dialog works on the shared attendance as its opener left it (`Dados.CPS1` and its
// plan). Each moved order row gets its account item and its import key (`CPSIMPOR`)
// together through the charge-once rule, so a row that the lock, the SUS posting or an
// earlier drain charged is never charged again.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QTime>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TDrenarExames : public QDialog {
    Q_OBJECT
public:
    explicit TDrenarExames(TDados& dados, QWidget* parent = nullptr);
    ~TDrenarExames() override;

    // ------------------------------------------------------------ widgets
    QLineEdit* w_Profissional;     // "Código"
    QLabel* Profissional;          // the professional's name
    QDateEdit* w_Data;             // "Data"
    QLineEdit* w_Hora;             // "Inicio", 99:99
    QLineEdit* w_Hora1;            // "Fim", 99:99
    QComboBox* w_UnidadeNegocio;   // "Unidade de Negócio"
    QCheckBox* CheckBox1;          // "Utilizar UN"
    QCheckBox* ColetaInfo;         // "Hora Coleta"
    QLineEdit* StrCod;             // " nº do Exame ": "Número"
    QComboBox* cbTipo;             // "Tipo de Exames": "Modalidade"
    QTabWidget* PageControl1;
    QWidget* TabPresc;             // "Prescrição"
    QWidget* TabInterc;            // "Intercorrência"
    QWidget* TabLaudos;            // "Laudos Lab"
    ui::DBGrid* DBGridPresc;
    ui::DBGrid* DBGridInterc;
    ui::DBGrid* DBGridLaudos;
    QLineEdit* wPesqExame;         // "Pesquisa"
    QPushButton* SpeedButton1;     // "Exibir laudo"
    QPushButton* BitBtn1;          // "&Drenar"
    QPushButton* BitBtn2;          // "&Fechar"

    db::DataSet* Presc;
    db::DataSet* Interc;
    db::DataSet* LAUDOSLAB;
    db::DataSource *xPresc, *xInterc, *xLAUDOSLAB;

    // The base address of the report pages, read when a page is asked for.
    QString enderecoweblaudos;
    // The clock of the dialog (tests set it).
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // ------------------------------------------------------------ events
    // Every showing: number emptied, date and start time now, the professional and the
    // kind from user.ini [dreno], the lists loaded, the focus on the professional.
    void FormShow();
    // Tab or kind changed: the list of the tab shown, for the whole attendance.
    void CarregaListas();
    void StrCodExit();
    // Leaving the professional code: false when the code was refused (emptied).
    bool w_ProfissionalExit();
    void w_ProfissionalKeyDown(int tecla);
    void CheckBox1Click();
    void wPesqExameChange();
    void SpeedButton1Click();
    void BitBtn1Click();           // "&Drenar"
    void DBGridPrescDblClick();
    void DBGridIntercDblClick();

    // The kind letter the filter stands on; empty for "Todos".
    QString TipoEscolhido() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // One order row as the move reads it.
    struct Ordem {
        qint64 sequencia = 0;
        int numero = 0;               // prescription or request number
        QString codigoAMB, grupoSUS, grupoServico;
        QVariant codigoServ;
        int quantidade = 1;
        QDateTime pedido;             // NOTAMED.DATAHORA / EXAMES1.DATAHORA
        QDateTime coleta;             // DATACOLETA
        QVariant horaColeta;          // the list's collection time (the collected item's hour)
        bool importado = false;
    };
    // The values every new item takes.
    struct Valores {
        QDate data;
        QTime inicio, fim;
        int medico = 0;
        QString especialidade;        // empty: left to the account rules
        QVariant unidade;             // null: not set
    };
    enum class Caminho { Botao, DuploClique };

    void criaTela();
    void criaListas();
    int atendimento() const;
    int tipoAtendimento() const;
    bool internado() const;
    QVariantMap planoDoAtendimento() const;

    // The list of the tab's orders, narrowed by the extra condition (bound values).
    void abreOrdens(db::DataSet& lista, const QStringList& linhas, const QVariantMap& valores);
    void abrePresc(const QString& condicao = {}, const QVariantMap& valores = {});
    void abreInterc(const QString& condicao = {}, const QVariantMap& valores = {});
    void abreLaudos();
    static std::vector<Ordem> ordensDaLista(db::DataSet& lista, bool intercorrencia);
    static Ordem ordemCorrente(db::DataSet& lista, bool intercorrencia);
    // The row under the cursor for a double click, not yet moved, and the professional;
    // false when there is nothing to move.
    bool linhaParaDuploClique(db::DataSet& lista, bool intercorrencia, Ordem& o, int& medico);

    // The professional code as a whole number of at least 0; -1 (warned) otherwise.
    int medicoParaMover();
    // The common values; false (warned) when a time box holds no valid time.
    bool valores(int medico, Valores& v);
    QString especialidadeUnica(int medico) const;
    // The intercurrence item's service in the plan's fee table; null when missing.
    QVariant servicoIntercorrencia(const Ordem& o, const QVariantMap& plano, Caminho caminho) const;
    // Charges one row; false when the account refused it (the message was shown).
    bool move(const Ordem& o, bool intercorrencia, const Valores& v, const QVariantMap& colunasExtras,
              const QString& codigoAMB, const QString& grupoSUS, bool& cobrado);

    // Charges the intercurrence items not yet moved, in order, each with its service in
    // the plan's table; stops at a missing service or a refusal. The count charged.
    int moveItensPedido(const std::vector<Ordem>& itens, int medico);
    void caminhoA();
    void caminhoB();
    int caminhoC();
    int caminhoD();
    void recarregaNoMesmo(db::DataSet& lista, qint64 sequencia);

    TDados& dados_;
};
