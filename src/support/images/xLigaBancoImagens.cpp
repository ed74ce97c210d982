/*
 * Fills the factory and callback hooks that other units call, so they get the concrete frames and
 * the photo form without naming those classes. It has to run before the first of these hooks is
 * used. The two lazily created forms are handed to Qt for deletion when the application object
 * goes.
 */
#include "support/images/xLigaBancoImagens.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>

#include "data/xDados.h"
#include "platform/util/IniFile.h"

#include "support/images/xBancoImagens.h"
#include "support/images/xBancoIMGeral.h"
#include "support/images/xBancoImagensEmpresa.h"
#include "support/images/xFotografar.h"
#include "support/images/xQRListForm1.h"
#include "support/images/xframe1.h"
#include "data/xFotografia.h"

void LigaBancoImagens()
{
    FabricaBancoImagensQuadro() = [](QWidget* parent) -> BancoImagensQuadro* { return new TBancoImagens(parent); };
    FabricaBancoImagensEmpresa() = [](QWidget* parent) -> BancoImagensEmpresa* {
        return new TBancoImagensEmpresa(parent);
    };
    FabricaBancoDocumentosEmpresa() = [](QWidget* parent) -> BancoDocumentosEmpresa* {
        return new TBancoDocumentosEmpresa(parent);
    };
    FabricaLaudosQuadro() = [](QWidget* parent) -> LaudosQuadro* { return new Tframe1(parent); };
    Fotografia().Abre = [](QWidget*, const QString& indiceImagens, bool fotoPaciente) {
        const TBancoImagens::Conexao c = TBancoImagens::BancoPadrao();
        // Its settings are in the config.ini of the program's folder.
        const QString pasta = IniConfig ? QFileInfo(IniConfig->path()).absolutePath() : QString();
        // An empty pasta makes the form fall back to the executable's folder.
        return CriaFotografar(c.banco, c.transacao, pasta).Abre(indiceImagens, fotoPaciente);
    };
    // Asking before the first photo finds no form and answers false instead of creating one.
    Fotografia().ManterAberta = [] { return Fotografar && Fotografar->CheckBoxTelaAberta->isChecked(); };
    // The print and capture forms live as long as the program.
    qAddPostRoutine(DestroiQRListForm1);
    qAddPostRoutine(DestroiFotografar);
}
