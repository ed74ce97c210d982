/*
 * Supplies the base of the image bank frame: its dataset, its bound controls and the routing of
 * two buttons to a host's handler or the frame's own. Cria asks the registered factory for the
 * full frame and falls back to this class, disabled, whose other actions do nothing. Hosts can
 * thus use the public components without testing for null.
 */
#include "data/xBancoImagensQuadro.h"

#include <QFileDialog>

#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBMemo.h"

// Imag has to come first, since xImagens is built on it and the grid and memo are bound through
// xImagens. The two nulls leave it without database or transaction.
BancoImagensQuadro::BancoImagensQuadro(QWidget* parent)
    : QWidget(parent),
      Imag(new db::DataSet(nullptr, nullptr, this)),
      xImagens(new db::DataSource(Imag, this)),
      Foto(new Figura(this)),
      DBGrid4(new TCheckDBGrid(this)),
      DBRichEdit4(new ui::DBMemo(this))
{
    Imag->setObjectName(QStringLiteral("Imag"));
    Imag->sql().setLines({QStringLiteral("SELECT * FROM IMAGENS"), QStringLiteral("WHERE tipo = :tipo"),
                          QStringLiteral("ORDER BY NUMERO"), QStringLiteral("ASC")});
    Foto->setObjectName(QStringLiteral("Foto"));
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setDataSource(xImagens);
    DBRichEdit4->setObjectName(QStringLiteral("DBRichEdit4"));
    DBRichEdit4->bind(xImagens, QStringLiteral("DESCRICAO"));
}

QFileDialog& BancoImagensQuadro::Od()
{
    if (!od_) {
        od_ = new QFileDialog(this);
        od_->setObjectName(QStringLiteral("Od"));
        od_->setFileMode(QFileDialog::ExistingFile);
    }
    return *od_;
}

// Child widgets left to QWidget would go after this body, with no regard for the binding. A
// deleted child leaves its parent's list, so it is not deleted twice.
BancoImagensQuadro::~BancoImagensQuadro()
{
    // The controls go before the dataset they are bound to.
    delete DBGrid4;
    delete DBRichEdit4;
}

// The list is closed before its parameter changes. This base version leaves it closed, having no
// database to open it on.
void BancoImagensQuadro::AbreImagens(const QString& tipo)
{
    Imag->close();
    Imag->param(QStringLiteral("tipo")).setValue(tipo);
}

QString BancoImagensQuadro::tipoAberto() const
{
    if (db::Param* p = Imag->params().find(QStringLiteral("tipo")))
        return p->value().toString();
    return {};
}

void BancoImagensQuadro::CarregaFoto(const QString&) {}
void BancoImagensQuadro::ObtemImagem(Figura&) {}
void BancoImagensQuadro::ObtemImagemMini(Figura&) {}
void BancoImagensQuadro::ObtemImagemCamera(Figura&, bool) {}
void BancoImagensQuadro::ObtemImagemCameraRec(Figura&, bool) {}

QString BancoImagensQuadro::LeftClip(const QString& texto, int largura)
{
    // The test is needed because QString::left with a negative length returns the whole text.
    // Otherwise "Raio X" gives "Raio" for width 4 and "Raio X" plus two blanks for width 8.
    if (largura <= 0)
        return {};
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

void BancoImagensQuadro::IncluirClick() {}
void BancoImagensQuadro::ArquivoClick() {}
void BancoImagensQuadro::ExcluirClick() {}
void BancoImagensQuadro::ImpressoraClick() {}
void BancoImagensQuadro::BotaoCameraClick() {}
void BancoImagensQuadro::BitBtn1Click() {}
void BancoImagensQuadro::FOTO1() {}

void BancoImagensQuadro::ScannerClick()
{
    // An empty std::function tests false, so clearing the replacement brings back the virtual
    // default, which a derived frame overrides.
    if (scannear_)
        scannear_();
    else
        ScannerPadrao();
}

void BancoImagensQuadro::GravarImagemClick()
{
    if (gravarImagem_)
        gravarImagem_();
    else
        GravarImagemPadrao();
}

// The static inside the function is built at the first call, so a library may assign the factory
// during its own start-up whatever the order of initialization.
std::function<BancoImagensQuadro*(QWidget* parent)>& FabricaBancoImagensQuadro()
{
    static std::function<BancoImagensQuadro*(QWidget* parent)> f;
    return f;
}

BancoImagensQuadro* BancoImagensQuadro::Cria(QWidget* parent)
{
    if (FabricaBancoImagensQuadro())
        return FabricaBancoImagensQuadro()(parent);
    auto* vazio = new BancoImagensQuadro(parent);
    vazio->setEnabled(false);
    return vazio;
}
