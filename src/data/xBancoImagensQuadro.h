// The image and document bank frame as the forms that embed it see it. The frame keeps
// the documents of one owner record in table IMAGENS of the images database: its
// dataset `Imag` lists the rows whose TIPO is the first parameter `tipo` (a kind word
// followed by the owner's key: "paciente" + CODIGOPAC, "medicos" + A_MEDICOS ...).
//
// A host embeds it with `Cria`, then whenever its record changes: closes `Imag`, sets
// `tipo` (and, after widening select line 1, further parameters), opens it and gives the
// frame the focus; or calls `AbreImagens`. Rows inserted through the frame always take
// TIPO from `tipo`. `Foto` shows the current row; after a locate it already shows the
// located row.
//
// The frame itself lives with the clinical support services, above every host: their
// library assigns `FabricaBancoImagensQuadro` in its installer. Until then `Cria` gives a disabled empty
// frame whose components exist but whose dataset has no database.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class Figura;
class QFileDialog;
class TCheckDBGrid;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBMemo;
}

class BancoImagensQuadro : public QWidget {
    Q_OBJECT
public:
    explicit BancoImagensQuadro(QWidget* parent = nullptr);
    ~BancoImagensQuadro() override;

    // Components the hosts use.
    db::DataSet* Imag;          // "SELECT * FROM IMAGENS" / "WHERE tipo = :tipo" / "ORDER BY NUMERO" / "ASC"
    db::DataSource* xImagens;
    Figura* Foto;               // the current row's picture
    // The open dialog of "Incluir Imagem de Arquivo", made when first asked for: a file
    // dialog starts listing the current folder, with an icon per file, as soon as it
    // exists, and every desk that embeds the frame would pay for it at its opening.
    QFileDialog& Od();
    TCheckDBGrid* DBGrid4;      // the list: DATA, NOME and the check column "Selecionar"
    ui::DBMemo* DBRichEdit4;    // the document's observations (DESCRICAO)

    // Closes the list, sets the tag, reopens it and runs the frame's entry step.
    virtual void AbreImagens(const QString& tipo);
    // The tag of the first parameter.
    QString tipoAberto() const;

    // Loads a file's bytes into IMAGEM of the current row and posts.
    virtual void CarregaFoto(const QString& arquivo);
    // The current row's content drawn into a picture (a kind icon for documents).
    virtual void ObtemImagem(Figura& destino);
    virtual void ObtemImagemMini(Figura& destino);
    // The newest "FOTO" row of the patient on which the main data module stands
    // (retagging the frame to "paciente" + code unless it is already there and `forca`
    // is false), or of the frame's current tag.
    virtual void ObtemImagemCamera(Figura& destino, bool forca);
    virtual void ObtemImagemCameraRec(Figura& destino, bool forca);
    // The first `largura` characters of the text, filled with blanks to that width.
    static QString LeftClip(const QString& texto, int largura);

    // Handlers of the frame's buttons that hosts call or forward to.
    virtual void IncluirClick();        // "Incluir Imagem"
    virtual void ArquivoClick();        // "Incluir Imagem de Arquivo"
    virtual void ExcluirClick();        // "Excluir"
    virtual void ScannerClick();        // "Scannear" (the replacement, when a host set one)
    virtual void ImpressoraClick();     // "Imprimir"
    virtual void BotaoCameraClick();    // "Fotografar"
    virtual void BitBtn1Click();        // "Colar"
    virtual void FOTO1();               // kinds menu "&FOTO": a new patient photo row
    virtual void GravarImagemClick();   // "Gravar Imagem" (the replacement, when a host set one)

    // A host's own handlers of "Gravar Imagem" and "Scannear" in place of the frame's;
    // an empty function gives the frame's back.
    void SubstituiGravarImagem(std::function<void()> handler) { gravarImagem_ = std::move(handler); }
    void SubstituiScannear(std::function<void()> handler) { scannear_ = std::move(handler); }

    static BancoImagensQuadro* Cria(QWidget* parent);

protected:
    // The frame's own handlers, run when no replacement is set.
    virtual void GravarImagemPadrao() {}
    virtual void ScannerPadrao() {}

    std::function<void()> gravarImagem_;
    std::function<void()> scannear_;
private:
    QFileDialog* od_ = nullptr;
};
std::function<BancoImagensQuadro*(QWidget* parent)>& FabricaBancoImagensQuadro();
