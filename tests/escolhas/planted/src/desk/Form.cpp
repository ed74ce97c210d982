// A form whose list answers the user's pick.
void Form::liga()
{
    connect(w_Situacao, &QComboBox::activated, this, [this] { situacaoEscolhida(); });
    for (QCheckBox* c : {d_->SoHoje, d_->SoMeus})
        connect(c, &QCheckBox::clicked, this, [this] { filtra(); });
}
