-- Failed identifications of the password recovery, per workstation: the count survives
-- closing the dialog and restarting the program; failures older than the recovery's
-- window no longer count.
CREATE TABLE SENHARECUPERACAO (
    ESTACAO VARCHAR(100) NOT NULL,
    TENTATIVAS INTEGER NOT NULL,
    ULTIMATENTATIVA TIMESTAMP NOT NULL,
    CONSTRAINT PK_SENHARECUPERACAO PRIMARY KEY (ESTACAO)
);
