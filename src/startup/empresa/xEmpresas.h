// "Dados da Empresa": the editor of the hospital's own record (EMPRESAS) with its
// parameter tab, the image bank and the document bank of the company. The main window
// keeps one instance inside it, maximised; the whole program reads the record through
// the main data module's copy, which this form reopens after every save.
//
// The record is never inserted or deleted here, and a save addresses the row by its
// CODIGO: two companies may carry the same name.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBImage;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class BancoDocumentosEmpresa;
class BancoImagensEmpresa;
class TCaixaCor;
class TEditorParametros;

// The outside triage service the token comes from (installation settings).
struct ConfiguracaoTriagem {
    QString host;                                    // its https address
    QString usuario = QStringLiteral("administrador");
    QString senha;                                   // no default
    int unidade = 1;

    // config.ini [triagem] host, usuario, unidade; the password from the installation's
    // secrets file ([triagem] senha), never from config.ini.
    static ConfiguracaoTriagem carrega();
};

class TEmpresa : public QWidget {
    Q_OBJECT
public:
    explicit TEmpresa(QWidget* parent = nullptr);
    ~TEmpresa() override;

    // ------------------------------------------------------------ widgets
    QLabel* Panel1;                     // header strip
    ui::DBEdit* DBEdit1;                // RAZAOSOCIAL, read-only
    QPushButton *BtnIncluir, *BtnAlterar, *BtnGravar, *BtnCancelar, *BtnImprimir;
    QPushButton *BtnAnterior, *BtnProximo, *BtnAjuda, *BtnImagem, *BtnCEP;
    QAction *actAlterar, *actGravar, *actCancelar, *actIncluir, *actImprimir;
    QTabWidget* PageControl1;           // the main tabs
    QTabWidget* PageControl2;           // the sub-tabs of the record
    QWidget *TabEmpresa, *TabParametros, *TabImagens, *TabArquivo;
    QWidget *TabBasico, *TabInternet, *TabContabil, *TabMensagens, *TabFolha;
    TCaixaCor* ColorBox1;               // CORRELATORIO
    TCaixaCor* ColorBox2;               // CORRELATORIO1
    ui::DBImage* DBImage1;              // LOGO
    QPushButton *BtnCopiarImagem, *BtnRecortarImagem, *BtnColarImagem;
    ui::DBComboBox* cbUF;
    ui::DBComboBox *cbAssinatura, *cbMarcaMed, *cbMarcaMat;
    ui::DBLookupComboBox* cbLogradouro;
    ui::DBRadioGroup* rgTipoEmpresa;
    ui::DBCheckBox* cbExpCPSGlosa;
    ui::DBGrid* DBGridAtividades;
    TEditorParametros* Parametros;      // the tab "Parâmetros"
    BancoImagensEmpresa* BancoImagens;
    BancoDocumentosEmpresa* BancoDocumentos;

    db::DataSet* Cadastro;              // every row of EMPRESAS
    db::DataSource* xCadastro;
    db::DataSet* TISS11;                // street types, by description
    db::DataSource* xTISS11;
    db::DataSet* Atividades;            // CNES_EMPRESA of the finance database
    db::DataSource* xAtividades;

    // The edit control of a column ("CEP", "SENHASMTP" ...), null when the form has none.
    QWidget* controle(const QString& coluna) const { return controles_.value(coluna.toUpper()); }

    // ------------------------------------------------------------ behaviour
    // Each time the form becomes active: the record list and the street types reopened
    // (first company current), the buttons and the colour boxes set.
    void FormActivate();
    // The change right: the record browsed and the master user or the menu program's
    // change right. The parameter tab checks the same.
    bool PodeAlterar() const;
    bool TemDireitoDeAlterar() const;
    void AtualizaBotoes();

    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    void AnteriorClick();
    void ProximoClick();
    void AjudaClick();
    void ImagemClick();
    void CEPClick();
    void PageControl1Change();
    void PageControl2Change();

    // Field helpers of the record.
    void LogoDblClick();                       // file dialog, then the picture into LOGO
    void CopiarImagem();
    void RecortarImagem();
    void ColarImagem();
    void CorGradeDblClick(const QString& coluna);   // colour dialog into a grid colour
    void CidadeIBGEKey();                      // F1: the municipality lookup
    void MedicoKey();                          // F1 / Space: the professional picker

    // The login to the triage service and the token it returns, stored in TOKEN.
    void TokenDblClick();
    // The token of a reply; raises with the reason when there is none.
    static QString TokenDaResposta(const QByteArray& resposta);
    static inline std::function<ConfiguracaoTriagem()> LeConfiguracaoTriagem = &ConfiguracaoTriagem::carrega;

    // Parameter tab: the catalogue insertion with the form's rights, and the catalogue run.
    bool IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                      const QString& grupo);
    void BitBtn1Click();
    void MostraArvore();

    // The image kind of the current company: "empresa" up to code 1, else "empresa" + code.
    QString TipoImagens() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void criaDados();
    void declaraCampos();
    void criaTela();
    QWidget* criaAbaBasico();
    QWidget* criaAbaInternet();
    QWidget* criaAbaContabil();
    QWidget* criaAbaMensagens();
    void criaAcoes();
    ui::DBEdit* edita(const QString& coluna, QWidget* parent = nullptr);
    void registra(const QString& coluna, QWidget* controle);
    void coresDosCampos();
    void reabreEmpresasDoSistema();
    void aposGravarEmpresa(db::DataSet& ds);
    void aposGravarAtividade(db::DataSet& ds);
    void entraEmEdicao();

    QHash<QString, QWidget*> controles_;
    int paginaAnterior_ = 0;
    int subPaginaAnterior_ = 0;
};

// The main window's single instance, created on first use.
extern TEmpresa* Empresa;   // the form (its record list is `Cadastro`)
TEmpresa* MostraEmpresa(QWidget* parent);
