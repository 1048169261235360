// Lobby login: root 2, main 6.
// Input of the rule generator (rulegen); not compiled.

struct GS_LoginHead : public GS_PlazaHead
{
};

// The lobby login with the key and actor id of the login server's reply.
struct GS_Login : public GS_LoginHead
{
    __UCHAR(btLoginType);
    __SINT64(nActorDBID);
    __STCHARS(szLoginKey, LOGINKEY_LEN);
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
