// Login-server messages: root 1, main 0.
// Input of the rule generator (rulegen); not compiled.

struct LoginMain_Head : public GS_Head
{
};

struct Login_Head : public LoginMain_Head
{
};

// Login request.
struct CLogin_Login : public Login_Head
{
    __UCHAR(btLoginType);                       // 0 account, 3 WeChat
    __STCHARS(loginAccount, MAX_ACCOUTLEN);
    __STCHARS(loginPassword, MAX_PASSLEN);
    __UCHAR(btSystemType);
    __SLONG(nPlazaVersion);
    __STCHARS(szClientVersion, 64);
    __STCHARS(szChannel, MAX_CHANNELNAME);
    __UCHAR(btSoftware);
    __STCHARS(szIDFA, MAX_IDFALEN);
    __STCHARS(machineName, 64);
    __STCHARS(sysVersion, 64);
    __STCHARS(mac, 32);
    __STCHARS(buffHD, 64);
    __STCHARS(buffBios, 64);
    __STCHARS(buffCpu, 32);
};

// Registration request.
struct CLogin_Regedit : public Login_Head
{
    __STCHARS(account, MAX_ACCOUTLEN);
    __STCHARS(password, MAX_PASSLEN);
    __STCHARS(nickName, NAME_LEN_DB_32);
    __STCHARS(idCard, 24);
    __UCHAR(btSystemType);
    __STCHARS(phone, MAX_PHONELEN);
    __STCHARS(szVerification, MAX_VERIFICATION);
    __STCHARS(email, 64);
    __STCHARS(szChannel, MAX_CHANNELNAME);
    __STCHARS(szIDFA, MAX_IDFALEN);
    __STCHARS(machineName, 64);
    __STCHARS(sysVersion, 64);
    __STCHARS(mac, 32);
    __STCHARS(buffHD, 64);
    __STCHARS(buffBios, 64);
    __STCHARS(buffCpu, 32);
};

// Login accepted: the actor id and the key of the lobby login.
struct SLogin_Login : public Login_Head
{
    __SINT64(nActorDBID);
    __STCHARS(szKey, LOGINKEY_LEN);
};

// Login refused.
struct SLogin_LoginError : public Login_Head
{
    __UCHAR(uErrorType);
};

// A tip; type 6 lets a pending registration go on.
struct SLogin_Tips : public Login_Head
{
    __UCHAR(btType);
    __STCHARS(szDes, DES_LEN);
};

// Registration result: non-zero when registered.
struct SLogin_Regedit : public Login_Head
{
    __SLONG(bOK);
};

// Verification-code request (a client request despite its name).
struct SLogin_GetVerification : public Login_Head
{
    __STCHARS(phone, MAX_PHONELEN);
    __UCHAR(requestType);
    __UCHAR(btSystemType);
    __STCHARS(szChannel, MAX_CHANNELNAME);
};

// Password reset and its result; the client does not use them.
struct SLogin_ResetPwd : public Login_Head
{
    __STCHARS(phone, MAX_PHONELEN);
    __STCHARS(password, MAX_PASSLEN);
    __STCHARS(szVerification, MAX_VERIFICATION);
    __UCHAR(btSystemType);
    __STCHARS(machineName, 64);
    __STCHARS(sysVersion, 64);
    __STCHARS(mac, 32);
    __STCHARS(buffHD, 64);
    __STCHARS(buffBios, 64);
    __STCHARS(buffCpu, 32);
};

struct SLogin_ResetPwdRet : public Login_Head
{
    __SLONG(bOK);
};
