// The image and document bank frame: the documents of one owner record (scanned pages,
// photographs, pasted pictures, PDFs and any other file), one IMAGENS row each, with
// the content in the row's blob. Hosts embed it through BancoImagensQuadro::Cria.
//
// Files by concern: xBancoImagens.cpp (components, entry step, states, view actions),
// xBancoImagensDados.cpp (the dataset, its stamps and name rules), xBancoImagensExibe.cpp
// (showing a row: pictures, kind icons, PDFs), xBancoImagensMiniaturas.cpp (the
// thumbnail list), xBancoImagensImprime.cpp (the print of the current picture).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "data/xBancoImagensQuadro.h"

class QAction;
class QBuffer;
class QCheckBox;
class QLabel;
class QMenu;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

class QThread;

namespace devices {
class Scanner;
}

namespace db {
class Database;
class Field;
class Transaction;
}  // namespace db

class TBancoImagens : public BancoImagensQuadro {
    Q_OBJECT
public:
    // The images database and its transaction: those of the connections module unless
    // given (or unless the default is replaced with DefineBancoPadrao).
    explicit TBancoImagens(QWidget* parent = nullptr, db::Database* banco = nullptr,
                           db::Transaction* transacao = nullptr);
    ~TBancoImagens() override;

    struct Conexao {
        db::Database* banco = nullptr;
        db::Transaction* transacao = nullptr;
    };
    // Where frames made without a database find theirs (the connections module's images
    // database unless replaced; tests point it at their own).
    static void DefineBancoPadrao(std::function<Conexao()> fornecedor);
    static Conexao BancoPadrao();

    // ---------------------------------------------------------------- widgets
    QWidget* PainelEsquerdo;      // the list side: 481 pixels, 23 in full screen
    QWidget* PainelBotoes;        // the editing buttons
    QWidget* PainelImpressao;     // the print button and its options
    QWidget* PainelLateral;       // the view actions
    QLabel* Estado;               // "Navegando", "Incluindo...", "Editando...", "Navegando..."

    QPushButton* Incluir;         // "Incluir Imagem"
    QPushButton* Arquivo;         // "Incluir Imagem de Arquivo"
    QPushButton* Scanner;         // "Scannear"
    QPushButton* Gravar;          // "Gravar Imagem"
    QPushButton* Cancelar;        // "Cancelar Imagem"
    QPushButton* Excluir;         // "Excluir"
    QPushButton* BitBtn1;         // "Colar"
    QPushButton* BotaoCamera;     // "Fotografar"
    QPushButton* Impressora;      // "Imprimir"
    QCheckBox* Paisagem;          // "Imprimir em modo paisagem"
    QCheckBox* Redimensionar;     // "Redimensionar Imagem para caber"
    QCheckBox* Cabecalho;         // "Imprimir Com Cabeçalio da Empresa"

    QToolButton* Auditoria;       // "Auditoria de Procedimento Conta"
    QToolButton* Expandir;        // "Expandir Imagem/Imagem Normal"
    QToolButton* TelaCheia;       // "Tela Cheia"
    QToolButton* Anterior;        // "Registro Anterior"
    QToolButton* Posterior;       // "Registros Posterior"
    QToolButton* CopiarArea;      // "Copiar imagem para Area de Transferencia"

    QTabWidget* PageControl1;     // "Imagem Individual", "Lista de Imagens", "Observações"
    QWidget* TabImagem;
    QWidget* TabLista;
    QWidget* TabObservacoes;
    QScrollArea* AreaFoto;        // holds Foto
    QWidget* PanelPDF;            // the PDF viewer
    QPdfView* VisorPDF;
    QPdfDocument* DocumentoPDF;   // the PDF of the current row, read from its blob
    QScrollArea* PainelImagens;   // the thumbnails
    QWidget* ConteudoImagens;     // their canvas

    QMenu* PopupTipos;            // the kinds menu of the grid
    QAction* FOTO1Item;           // "&FOTO"
    QMenu* PopupFoto;             // the picture's menu
    QAction* ImportarImagens;     // "Importar Imagens"
    QAction* ExportarArquivo;     // "&Exportar para Arquivo"
    QAction* ExportarTudo;        // "Exportar tudo"
    QAction* AbrirArquivo;        // "&Abrir Arquivo (Exibir por exmplo um PDF)"
    QAction* LimparConteudo;      // "&Limpar Conteudo do Objeto/Imagem"
    QAction* EnviarEmail;         // "Enviar por &Email"
    QAction* CopiarMemoria;       // "Copiar da Memoria"
    QList<QAction*> ItensPaciente;   // "IDENTIDADE + CONVENIO (FRENTE)" ... "&FOTO"
    QList<QAction*> ItensDono;       // "CONTA MEDICA" ... "RELATORIO"

    // The 64 x 64 kind icons: 0 spreadsheet, 1 MP3, 2 PDF, 3 PTW, 4 WAV, 5 text document,
    // 6 ZIP, 7 AVI, 8 TXT, 9 XML, 10 e-mail.
    QList<QImage> ImageList1;

    // Set while a bulk import runs: the picture is not redrawn meanwhile.
    bool importando = false;

    // ---------------------------------------------------------------- operations
    void AbreImagens(const QString& tipo) override;
    // The step run when the frame gets the focus.
    virtual void Entrada();

    void CarregaFoto(const QString& arquivo) override;
    // Stores bytes as the current row's content: puts a browsing row into edit, replaces
    // the blob and posts.
    void CarregaConteudo(const QByteArray& conteudo);
    void ObtemImagem(Figura& destino) override;
    void ObtemImagemMini(Figura& destino) override;
    void ObtemImagemCamera(Figura& destino, bool forca) override;
    void ObtemImagemCameraRec(Figura& destino, bool forca) override;

    void IncluirClick() override;
    void ArquivoClick() override;
    void BitBtn1Click() override;
    void BotaoCameraClick() override;
    void ExcluirClick() override;
    void ImpressoraClick() override;
    void FOTO1() override;
    void CancelarClick();
    void AuditoriaClick();
    void ExpandirClick();
    void TelaCheiaClick();
    void AnteriorClick();
    void PosteriorClick();
    void CopiarAreaClick();

    // Bringing content in (xBancoImagensEntrada.cpp).
    void TipoPacienteClick(QAction& item);   // identity items of the kinds menu
    void TipoDonoClick(QAction& item);       // document items of the owner
    void ImportarImagensClick();             // every TIF, then JPG, of the scanner's folder
    void NotaFiscalClick();                  // an invoice PDF by its number
    // A file's kind, number and bytes into the current row, posted where its kind says.
    void CarregaArquivo(const QString& arquivo);
    // A document's number into CODIGO when it is digits only and fits the column.
    void GuardaNumero(const QString& numero);
    // Taking it out (xBancoImagensSaida.cpp).
    void LimparConteudoClick();
    void ExportarArquivoClick();
    void ExportarTudoClick();
    void AbrirArquivoClick();
    void EnviarEmailClick();
    // The kind of a file name: its extension in capitals ("PDF", "JPEG").
    static QString TipoArquivo(const QString& arquivo);
    // NOME + "." + the kind, as files of this row are named: a plain name of one folder
    // (separators, control characters and leading dots become "_"), the suffix only for a
    // kind that may be opened (none for another kind; `semTipo` when the row has none).
    QString NomeArquivo(const QString& semTipo) const;
    QString SufixoArquivo(const QString& semTipo) const;
    // A typed description as the name of a file of one folder.
    static QString NomeSimples(const QString& nome);

    // The screen follows the dataset.
    void xImagensDataChange(db::Field* campo);
    virtual void xImagensStateChange();
    void PageControl1Change(int pagina);
    // A thumbnail's check box: writes "S" or "N" to CODIGO of its row and posts.
    void CheckClick(QCheckBox& caixa, bool marcado);

    // Whether a kind is a picture the print takes (empty, JPG, JPEG, BMP, image/jpeg).
    static bool TipoFigura(const QString& extensao);
    // The kind icon index of ObtemImagem (-1: none); ObtemImagemMini has no RTF icon.
    static int IndiceIcone(const QString& extensao, bool miniatura);

    // The end of a scan, stored or not: the button comes back.
    void TerminaDigitalizacao();

signals:
    void digitalizado();

protected:
    void GravarImagemPadrao() override;
    void ScannerPadrao() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // What a frame over the same table does differently: the normalisation of a
    // document name, whether TIF rows are decoded and PDFs shown in their viewer, the
    // picture of a kind that is no picture, and the number of scanner sources found.
    virtual QString NormalizaNome(const QString& nome) const;
    virtual bool MostraTIF() const { return true; }
    virtual bool MostraVisorPDF() const { return true; }
    virtual QImage FiguraDoTipo(const QString& extensao, bool miniatura) const;
    virtual void FontesEncontradas(int) {}

    void ReabreNaMesmaLinha(const QVariant& numero, int linha);
    // Back to the row of that key after a reopening, else to the same row number.
    void VoltaALinha(const QVariant& numero, int linha);
    bool navegando() const;
    bool editando() const;

    db::Database* banco_ = nullptr;
    db::Transaction* transacao_ = nullptr;

private:
    // Components and layout (xBancoImagens.cpp).
    void MontaTela();
    void MontaBotoes();
    void MontaLateral();
    void MontaAbas();
    void MontaMenus();
    void MontaMenuTipos();
    void LigaSaidas();
    void CarregaFigurasBotoes();
    void AplicaEsticar();
    void MostraImpressao(bool visivel);
    void AlternaPaineis(bool visiveis);

    // The dataset (xBancoImagensDados.cpp).
    void ConfiguraImag();
    void ImagAfterInsert(db::DataSet& ds);
    void ImagAfterEdit(db::DataSet& ds);
    void ImagBeforePost(db::DataSet& ds);
    void ImagAfterPost(db::DataSet& ds);
    void ImagNOMEValidate(db::Field& campo);

    // Showing a row (xBancoImagensExibe.cpp).
    void Mostra(Figura& destino, bool miniatura);
    void ConverteParaJPEG(Figura& destino, const QImage& figura);
    void AtualizaTela();
    void MostraPDF(bool recarrega);
    void MostraFotoMaisNova(Figura& destino);
    void CriaIcones();

    // Thumbnails (xBancoImagensMiniaturas.cpp).
    void LiberaMiniaturas();
    void MontaMiniaturas();

    bool expandido_ = true;       // "Expandir Imagem/Imagem Normal"
    bool telaCheia_ = false;
    bool semAtualizar_ = false;
    bool digitalizando_ = false;  // a scanner page is on its way   // the screen does not follow the dataset meanwhile
    bool mostrando_ = false;
    int paginaAnterior_ = 0;
    QVariant pdfNumero_;          // the row whose PDF the viewer holds
    QBuffer* pdfBytes_ = nullptr;
    std::unique_ptr<devices::Scanner> scanner_;
    QThread* tarefaScanner_ = nullptr;
};
