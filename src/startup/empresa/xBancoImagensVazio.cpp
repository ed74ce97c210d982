#include "startup/empresa/xBancoImagensVazio.h"

namespace {

class BancoImagensVazio : public BancoImagensEmpresa {
public:
    using BancoImagensEmpresa::BancoImagensEmpresa;
    void AbreImagens(const QString& tipo) override
    {
        tipo_ = tipo;
        setFocus();
    }
    QString tipoAberto() const override { return tipo_; }

private:
    QString tipo_;
};

class BancoDocumentosVazio : public BancoDocumentosEmpresa {
public:
    using BancoDocumentosEmpresa::BancoDocumentosEmpresa;
    void FocaLista() override { setFocus(); }
};

}  // namespace

BancoImagensEmpresa* BancoImagensEmpresa::Cria(QWidget* parent)
{
    if (Fabrica)
        return Fabrica(parent);
    auto* vazio = new BancoImagensVazio(parent);
    vazio->setFocusPolicy(Qt::StrongFocus);
    return vazio;
}

BancoDocumentosEmpresa* BancoDocumentosEmpresa::Cria(QWidget* parent)
{
    if (Fabrica)
        return Fabrica(parent);
    auto* vazio = new BancoDocumentosVazio(parent);
    vazio->setFocusPolicy(Qt::StrongFocus);
    return vazio;
}
