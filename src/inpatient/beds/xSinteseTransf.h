// "Síntese de Transferência": the bed moves of one admission, in a grid of their own,
// with the rules that keep an admission's chain of moves consistent (newest first: the
// newest is the current bed, open while the patient is in; every older one ends where the
// next one starts and names the bed the patient went to), the placement of the patient in
// a new bed, the reorganisation of the chain and the deletion of the last move. One
// instance for the run (Instancia()).
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFiltroDataInter;
class TFiltroInterDep;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
}

// What the admission papers of a move receive from the transfer history.
struct ImpressoMovimento {
    QDate data;
    QTime hora;
    QString ala, leito;
    QString codPrincipal;       // CPS1.PRINCIPAL
    int codMedico = 0;          // the move's professional, else the attendance's (sheet)
    QString nomeMedico, crmMedico, ufCrmMedico;   // the bulletin's, empty without one
    QString dataTrans;          // the sheet's "Dt Transf.: dd/mm/yy hh:nn", or empty
    bool assinatura = true;     // the sheet's signature picture and its label
    bool direto = false;        // printed instead of previewed
};

// Forms of other subsystems the transfer history prints; assigned in their installers.
// Unassigned, their buttons and menu items are disabled.
struct GanchosSinteseTransf {
    // The transfer summary of the admission on Dados->CPS1.
    std::function<void(bool direto)> Sintese;
    // The admission bulletin, the admission sheet and the record cover of the move.
    std::function<void(const ImpressoMovimento& m)> BoletimInternacao;
    std::function<void(const ImpressoMovimento& m)> FichaInternamento;
    std::function<void(const QString& ala, const QString& leito)> CapaInternamento;
    // The wristband of the shared patient: the name shown and the bed caption; previewed.
    std::function<void(const QString& nome, const QString& leito)> Pulseira;
    std::function<void(int topico)> Ajuda;
};
GanchosSinteseTransf& Ganchos_SinteseTransf();

class TSinteseTransf : public QDialog {
    Q_OBJECT
public:
    explicit TSinteseTransf(QWidget* parent = nullptr);
    ~TSinteseTransf() override;

    static TSinteseTransf& Instancia();
    static void Destroi();

    // ------------------------------------------------------------ widgets
    QLineEdit* w_Paciente;     // "Atendimento:"
    QLabel *w_NomePaciente, *w_Admissao, *w_Hora, *w_Profissional, *w_CID, *w_Principal, *w_Convenio, *w_Alta,
        *w_HoraAlta, *w_Motivo;
    ui::DBGrid* DBGrid1;
    QPushButton *BotaoReorganizar, *BotaoIncluirLeito, *BotaoExcluir, *BotaoRetirarSaida, *BotaoListaInternados,
        *BotaoOcupacaoDependencia, *BotaoBuscaMapa, *BotaoTratamentoCirurgico, *BotaoGastro, *BotaoPulseira,
        *BotaoAuditoria;
    QPushButton *BotaoImprimirSintese, *BotaoCapa, *BotaoImpressos;
    QCheckBox *w_DiretoSintese, *w_DiretoCapa;

    // Header of the admission (CPS1 with patient, plan and professional) and its moves,
    // newest first (INTER4 with ward, bed and professional names).
    std::unique_ptr<db::DataSet> Paciente, Inter4;
    std::unique_ptr<db::DataSource> xPaciente, xInter4;

    // ------------------------------------------------------------ actions
    // Loads the admission typed in w_Paciente (the code bound as a number): refusals of
    // the kind of attendance, Dados->CPS1 on it, the moves, and for types 3 and 7 the
    // automatic first move and the closing of open older moves. False when refused.
    bool CarregaInternamento();
    void w_PacienteExit() { CarregaInternamento(); }
    // "Reorganizar Transf.": the loaded admission, or every open one with AjustaMapa "S".
    void ReorganizarTransf();
    // "Excluir Movimento" / "&Apagar Registro": the newest move, after the question.
    void ExcluirMovimento();
    // "Retirar Data de Saída do Leito": the selected move is open again.
    void RetirarDataSaida();
    // "Incluir Leito": the placement dialog, then the admission reloaded and reorganised.
    void IncluirLeito();
    void AtualizaBotoes();
    // "Lista de Internados" and "Ocupação por Dependência": their filter dialogs, modal.
    void ListaInternadosClick();
    void OcupacaoDependenciaClick();

    int Codigocps() const { return codigocps_; }

    // "Abrir Tratamento Cirurgico": the first of the six surgical treatments the admission
    // has no account period for, opened in Dados->Inter2; nothing once all six exist.
    void AbrirTratamentoCirurgicoClick();
    // "Abrir Procedimento Gastro": the gastro treatment, once.
    void AbrirProcedimentoGastroClick();
    // "Etiqueta Pulseira L": the bed caption of the wristband for the selected move (with
    // etiquetapulseiraL "S"; empty otherwise): where the patient was at the move's moment,
    // to its minute.
    QString LeitoDaPulseira();
    void EtiquetaPulseiraClick();
    // "Busca pelo Mapa de Ocupação": the bed board as picker, then the admission loaded.
    void BuscaMapaClick();
    // The audit button: who created and who last changed the selected move.
    void AuditoriaClick();

    // ------------------------------------------------------------ prints (xSinteseTransfImpressos.cpp)
    void criaImpressos(QBoxLayout* coluna);
    void ImprimirSinteseClick();
    // "Capa": the admission sheet of the selected move with its transfer moment.
    void CapaClick();
    // The print menu: "Boletim Internação", "Ficha de Internamento", "Capa de Internamento".
    // The first two are refused without the attendance's specialty or CID.
    void BoletimInternacaoClick();
    void FichaInternamentoClick();
    void CapaInternamentoClick();

    // A move as the rules compare them.
    struct Movimento {
        qint64 chave = 0;
        QDate data;
        QTime hora;
        QDate datafim;
        QTime horafim;
        bool temDatafim = false, temHorafim = false;
        int foipara = 0;
        int leito = 0;
    };
    QList<Movimento> Movimentos();   // newest first

private:
    // The rules of the moves (xSinteseTransfRegras.cpp).
    void ligaRegras();
    void checaDireito(const QString& coluna);
    bool altaDada() const;
    void checaExclusao();
    void Inter4BeforeInsert();
    void Inter4AfterInsert();
    void Inter4BeforeEdit();
    void Inter4BeforeDelete();
    void Inter4BeforePost();
    void Inter4AfterPost();
    void DATAValidate(db::Field& f);
    void LEITOValidate(db::Field& f);
    void abreMovimentos(const QVariant& voltarPara = {});
    bool regrasDeCarga();
    void reorganizaAtual();
    void gravaAlteracao(qint64 chave, const QVariantMap& valores);
    bool abreTratamento(int tratamento, const QString& mensagem);

    std::unique_ptr<TFiltroDataInter> filtroDataInter_;
    std::unique_ptr<TFiltroInterDep> filtroInterDep_;
    int codigocps_ = 0;
    bool primeiroAutomatico_ = false;
};
