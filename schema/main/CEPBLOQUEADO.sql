-- Postal codes the attendance record refuses for a patient's address.
CREATE TABLE CEPBLOQUEADO (
    CEP VARCHAR(9) NOT NULL,
    DESCRICAO VARCHAR(100),
    CONSTRAINT PK_CEPBLOQUEADO PRIMARY KEY (CEP)
);
