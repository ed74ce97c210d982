// The surgery agenda: a panel that lists the scheduled surgeries of a period and a range
// of professionals, narrowed by patient, surgery type and status, with their total, a
// sort by any column and the room lists. The surgery scheduling window and the
// consultation desk embed it.
//
// marcacaocirurgica.cpp: the panel, its list and boxes.
// marcacaocirurgicaFiltro.cpp: the filter, the sort, the total and the professional range.
// marcacaocirurgicaImpressao.cpp: the room lists handed to their reports.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

// What a room list prints: the period and the range of professionals, the surgery type
// (0 every type, 1 "Centro Cirúrgico", 2 "Ambulatorio") with its title, the status
// (empty: every status) and the order.
struct ImpressaoCirurgias {
    QDate data1, data2;
    int medico1 = 0, medico2 = 0;
    int tipoCirurgia = 0;
    QString titulo;             // "Todas as Cirurgias", "Centro Cirúrgico", "Ambulatório"
    QString status;             // the one character compared with FEITO
    bool porSala = false;       // room name, date, time; otherwise date, time
    bool horaDescendente = false;
};

// The room lists belong to the scheduling reports; a button whose report is not
// assigned stays disabled.
struct GanchosAgendaCirurgica {
    std::function<void(QWidget* dono, const ImpressaoCirurgias&)> ImprimeSalaPaisagem;
    std::function<void(QWidget* dono, const ImpressaoCirurgias&)> ImprimeSalaRetrato;
    std::function<void(QWidget* dono, const ImpressaoCirurgias&)> ImprimeSalaProcedimentos;
};
GanchosAgendaCirurgica& Ganchos_AgendaCirurgica();

class TAgendaCirurgica : public QWidget {
    Q_OBJECT
public:
    explicit TAgendaCirurgica(TDados& dados, QWidget* parent = nullptr);
    ~TAgendaCirurgica() override;

    // The list reopened on a period and a range of professional codes, with the
    // patient, type and status conditions of the last "Filtrar".
    void ReabreLista(const QDate& data1, const QDate& data2, int medico1, int medico2);
    // The same from texts as the boxes give them: dates as "dd/mm/yyyy", codes as typed.
    void ReabreLista(const QString& data1, const QString& data2, const QString& medico1, const QString& medico2);

    // ------------------------------------------------------------ handlers
    void FrameEnter();
    void BitBtn1Click();                          // "Filtrar"
    void DbGrid1TitleClick(const QString& campo);
    void TodasCirurgiasAfterOpen();
    void w_IntervaloChange();
    void w_Medico1Click();                        // leaving the "De" code box
    void w_Medico2Exit();                         // leaving the "Até" code box
    void w_MedicoInicioClick();
    void w_MedicoFimClick();
    void cbTodosMedicosClick();
    void SB2Click();                              // "Busca Paciente"
    void ImprimirSalaClick();
    void BitBtn2Click();
    void BitBtn3Click();

    // ------------------------------------------------------------ widgets
    QComboBox* w_Intervalo;
    QDateEdit *w_Data1, *w_Data2;
    QLineEdit *w_Medico1, *w_Medico2;
    QComboBox *w_MedicoInicio, *w_MedicoFim;
    QCheckBox* cbTodosMedicos;
    QLineEdit* edBuscaPac;
    QPushButton* SB2;
    QGroupBox* RadioGroup1;      // " Tipo Cirurgia "
    QGroupBox* rgStatus;         // " Status "
    QGroupBox* rgOrdenaImpresso; // " Ordenar Impresso por "
    QButtonGroup *RadioGroup1Itens, *rgStatusItens, *rgOrdenaImpressoItens;
    QPushButton* BitBtn1;        // "Filtrar"
    QPushButton *ImprimirSala, *BitBtn2, *BitBtn3;
    QLabel* wTotal;
    ui::DBGrid* DbGrid1;

    db::DataSet* TodasCirurgias;
    db::DataSource* xTodasCirurgias;
    db::DataSet* Medicos;        // every professional by code, for "Todos"

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void criaDataSets();
    void criaTela();
    QWidget* criaFiltros();
    void ligaEventos();
    void focoMudou(QWidget* antes, QWidget* agora);
    void preencheMedicos(QComboBox* caixa, db::DataSet* lista);
    void escolheMedico(QComboBox* caixa, QLineEdit* codigo, int chave);
    void caixaParaLista(QLineEdit* codigo, QComboBox* lista);
    void listaParaCaixa(QComboBox* lista, QLineEdit* codigo);
    void montaCondicao();
    // A code typed in a box; anything but a whole number is refused in the program's words.
    static int codigoDaCaixa(const QString& texto);
    ImpressaoCirurgias impressao(bool comTipo, bool porSala) const;
    void habilitaImpressoes();

    TDados& dados_;
    QString ordemCampo_;          // the column of the last title click; empty: date and time
    bool ordemAscendente_ = true;
};
