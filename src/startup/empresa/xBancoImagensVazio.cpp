/*
 * Creates the image and document banks through two replaceable factory slots. Each Cria asks its
 * slot first and builds a plain focusable frame only while the slot is empty, so a bank made
 * earlier is not replaced when a factory is assigned later.
 */
#include "startup/empresa/xBancoImagensVazio.h"

namespace {

class BancoImagensVazio : public BancoImagensEmpresa {
public:
    using BancoImagensEmpresa::BancoImagensEmpresa;
    void AbreImagens(const QString& tipo) override
    {
        // The tag is only remembered, so tipoAberto can report it; no list is opened.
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

std::function<BancoImagensEmpresa*(QWidget* parent)>& FabricaBancoImagensEmpresa()
{
    // Being local to the function, the slot is constructed on first use, so another file's static
    // initialiser can already assign to it.
    static std::function<BancoImagensEmpresa*(QWidget* parent)> f;
    return f;
}

BancoImagensEmpresa* BancoImagensEmpresa::Cria(QWidget* parent)
{
    if (FabricaBancoImagensEmpresa())
        return FabricaBancoImagensEmpresa()(parent);
    auto* vazio = new BancoImagensVazio(parent);
    vazio->setFocusPolicy(Qt::StrongFocus);
    return vazio;
}

std::function<BancoDocumentosEmpresa*(QWidget* parent)>& FabricaBancoDocumentosEmpresa()
{
    static std::function<BancoDocumentosEmpresa*(QWidget* parent)> f;
    return f;
}

BancoDocumentosEmpresa* BancoDocumentosEmpresa::Cria(QWidget* parent)
{
    if (FabricaBancoDocumentosEmpresa())
        return FabricaBancoDocumentosEmpresa()(parent);
    auto* vazio = new BancoDocumentosVazio(parent);
    vazio->setFocusPolicy(Qt::StrongFocus);
    return vazio;
}
