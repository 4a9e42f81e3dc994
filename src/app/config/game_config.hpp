// The game's tuning and court layout as plain records, read from assets/config/*.json. A missing file or field
// is reported with both names and ends the program with status 2.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/record.hpp"
#include "progression/item_catalogue.hpp"
#include "progression/mission_row.hpp"

namespace hoopduel::app {

struct Point {
  float x = 0;
  float y = 0;
  JSON_RECORD(x, y)
};

struct CameraConfig {
  float worldHeight = 10;
  Point center;
  JSON_RECORD(worldHeight, center)
};

// A zone around a ring that reports the ball to the hoop's sensor; in the hoop's own space (court to the left).
struct HoopZoneConfig {
  std::string key;
  Point center;
  Point size;
  JSON_RECORD(key, center, size)
};

struct HoopConfig {
  float rimHeight = 0;      // world y of the ring
  float rimReach = 0;       // how far the ring's front edge stands out from the board, towards the court
  float rimRadius = 0;      // the front edge is a small circle ("Circle")
  float ringWidth = 0;      // opening of the ring between the board and the front edge
  Point boardSize;          // the backboard
  float boardBelowRim = 0;  // how far the board reaches below the ring
  Point targetOffset;       // the aim point, from the hoop's origin towards the court
  std::vector<HoopZoneConfig> zones;
  float badgeSeconds = 1.5f;  // how long a score badge stays on screen
  JSON_RECORD(rimHeight, rimReach, rimRadius, ringWidth, boardSize, boardBelowRim, targetOffset, zones, badgeSeconds)
};

// A slam-dunk zone in front of a hoop (in the hoop's own space, court to the left): a hand that comes in may
// arm it; the dunker then flies its waypoints, the last of which pushes the ball down through the ring.
struct SlamDunkZoneConfig {
  Point center;
  Point size;
  int ChancePercent = 100;                 // arming chance, percent
  std::vector<Point> waypoints;  // where the dunker's body flies, in order; the last one throws
  float speed = 6;               // units per second towards each waypoint
  JSON_RECORD_NAMED("center", center, "size", size, "Per", ChancePercent, "waypoints", waypoints, "speed", speed)
};

struct SlamDunkConfig {
  std::vector<SlamDunkZoneConfig> zones;
  std::vector<std::string> playerKeys;  // the player's input keys that arm a zone
  std::vector<std::string> cpuKeys;     // the CPU's input keys that start its dunk
  Point pushTowards;                    // the throw waypoint pushes the ball from itself towards this point
  float pushForce = 0;
  float handRadius = 0.15f;             // the hand's small trigger that zones see
  JSON_RECORD(zones, playerKeys, cpuKeys, pushTowards, pushForce, handRadius)
};

struct CourtConfig {
  CameraConfig camera;
  float floorTop = 0;
  float floorThickness = 0;
  float floorWidth = 0;
  Point wallSize;
  float hoopMarkerCanvasX = 0;  // where on the 1280×720 canvas the hoops stand, the other mirrored about the centre
  HoopConfig hoop;
  Point posInitPlayer;
  Point posInitCPU;
  Point posInitBall;
  int CourtSlots = 12;             // court slots across the court's width
  bool charactersCollide = false;  // whether the two players' bodies push each other (or pass, as here)
  SlamDunkConfig slamDunk;
  JSON_RECORD_NAMED("camera", camera, "floorTop", floorTop, "floorThickness", floorThickness, "floorWidth", floorWidth,
                    "wallSize", wallSize, "hoopMarkerCanvasX", hoopMarkerCanvasX, "hoop", hoop, "posInitPlayer",
                    posInitPlayer, "posInitCPU", posInitCPU, "posInitBall", posInitBall, "CountSperateDistance",
                    CourtSlots, "charactersCollide", charactersCollide, "slamDunk", slamDunk)
};

struct MatchConfig {
  float timeGamePlay = 60;
  float timeOut = 30;
  float fadeSpeed = 1;
  float gravity = -9.8f;
  float fixedDeltaTime = 0.02f;
  float gravity3D = -9.8f;
  std::vector<std::string> CountdownMessages;
  std::vector<std::string> TimeOut;
  std::vector<std::string> AI_CPU;  // level names, one per index the tournament can ask for
  JSON_RECORD_NAMED("timeGamePlay", timeGamePlay, "timeOut", timeOut, "speedBackScreen", fadeSpeed, "graviry", gravity,
                    "fixedDeltaTime", fixedDeltaTime, "gravity3D", gravity3D, "StatusForWatting", CountdownMessages,
                    "TimeOut", TimeOut, "AI_CPU", AI_CPU)
};

struct CharacterConfig {
  float speed = 0;
  float Force = 0;
  float ForceJumpOnGround = 0;
  float Bounce = 0;
  float timeStartJump = 0;
  float GroundProbeLength = 0;
  float AimScatter = 0;
  float PercentageDistance = 0;
  Point bodySize;     // the body's box, centred on the character's origin
  float headRadius = 0;  // the top of the body is rounded by this much, so a ball rolls off a head
  float mass = 1;
  float rigScale = 1;  // the rig drawn at this scale, its feet at the bottom of the body
  JSON_RECORD_NAMED("speed", speed, "Force", Force, "ForceJumpOnGround", ForceJumpOnGround, "Bounch", Bounce,
                    "timeStartJump", timeStartJump, "High", GroundProbeLength, "PercentageThrowBall", AimScatter,
                    "PercentageDistance", PercentageDistance, "bodySize", bodySize, "headRadius", headRadius, "mass",
                    mass, "rigScale", rigScale)
};

struct BallConfig {
  float radius = 0.25f;
  float mass = 0.6f;
  float bounciness = 0.6f;
  float friction = 0.4f;
  float sphereRadius = 0.25f;  // the ball on the catch volumes' channel
  float markerRadius = 0.1f;   // each fall-prediction point, as the CPU's zones test it: a circle of this radius
  JSON_RECORD(radius, mass, bounciness, friction, sphereRadius, markerRadius)
};

// Where a character carries the ball and how far it reaches for it, from the character's origin, facing right.
struct CarryConfig {
  Point handOffset;       // the hand point the held ball sits at (clear of the body, so a shot leaves freely)
  Point catchZoneOffset;  // the centre of the catch zone
  Point catchZoneSize;
  Point swingBoxOffset;   // the player's swing hit box, in front of him
  Point swingBoxSize;
  JSON_RECORD(handOffset, catchZoneOffset, catchZoneSize, swingBoxOffset, swingBoxSize)
};

// The CPU level's own tuning and its sensor zones. Zones on the CPU are placed from its origin as it stands on
// court, facing left (negative x is in front of it); court zones are in world units.
struct ZoneConfig {
  Point offset;
  Point size;
  JSON_RECORD(offset, size)
};

struct CpuLevelConfig {
  float ForceHead = 0;  // push the CPU gives a ball that bounces off it
  bool test = false;    // moves and timed actions start but never tick (for looking at one behaviour)
  ZoneConfig front;     // the player in front of the CPU: "Trigger_Front"
  ZoneConfig back;      // the player behind it: "Trigger_Back"
  ZoneConfig jump;      // the ball's predicted path over its head: "Trigger_Jump"
  ZoneConfig catchBox;  // a free ball within a swipe (BoxCatchBall)
  ZoneConfig attack;    // the ball carrier within a swing (BoxAttack)
  ZoneConfig hurt;      // the swing's hit box (BoxHurt)
  // Where it takes a free ball: a slot wide either side, since its moves stop anywhere in the ball's slot.
  ZoneConfig catchZone;
  ZoneConfig throwRange;  // court: where the CPU shoots from, "Trigger_Throw_Ball"
  ZoneConfig board;       // court: under the hoop it attacks, "Trigger_Board_CPU"
  ZoneConfig protect;     // the ball's path near the CPU while it protects (levels from AI_01 on)
  JSON_RECORD(ForceHead, test, front, back, jump, catchBox, attack, hurt, catchZone, throwRange, board, protect)
};

struct ActorsConfig {
  CharacterConfig player;
  CharacterConfig cpu;
  BallConfig ball;
  CpuLevelConfig cpuLevel;
  CarryConfig carry;
  JSON_RECORD(player, cpu, ball, carry, cpuLevel)
};

struct ShellConfig {
  float statusLifeTime = 1.5f;
  float loadingSeconds = 2;  // LoadingSeconds
  float loadingSpeed = 1;
  JSON_RECORD(statusLifeTime, loadingSeconds, loadingSpeed)
};

// One mission row (missions.json): its title, where every "X" becomes the stage's target, its stages and how
// many times each stage may be given before the next.
struct MissionRowConfig {
  std::string Title;
  std::vector<::hoopduel::reward> reward;
  std::vector<int> StageUses;
  JSON_RECORD_NAMED("Tittle", Title, "reward", reward, "LoppMisison", StageUses)
};

// The mission rows in id order; the ids the game reports are fixed, so row k must count what id k means.
struct MissionsConfig {
  float rowPitch = 110;
  std::vector<MissionRowConfig> missions;
  JSON_RECORD(rowPitch, missions)
};

// The lucky-spin wheel (spin.json): its turning scale and slowing step, the starting speed that stops it on
// each segment (x; y is not read), the coins of the four coin segments, and what the item segment pays in
// coins once every shop piece is owned.
struct SpinConfig {
  float Speed = 1000;
  float slowingStep = 0.02f;
  Point RollCoin50, RollCoin200, RollCoin500, RollCoin1000, RollSpin, RollItem;
  std::vector<int> coins;
  int itemCoins = 0;
  JSON_RECORD_NAMED("Speed", Speed, "timeDecresion", slowingStep, "RollCoin50", RollCoin50, "RollCoin200", RollCoin200,
                    "RollCoin500", RollCoin500, "RollCoin1000", RollCoin1000, "RollSpin", RollSpin, "RollItem",
                    RollItem, "coins", coins, "itemCoins", itemCoins)
};

// How one CPU level plays beside its behaviour script: its character's pace, jump and aim.
struct CpuLevelCharacter {
  float speed = 0;
  float Force = 0;
  float AimScatter = 0;  // aim scatter
  float PercentageDistance = 0;
  JSON_RECORD_NAMED("speed", speed, "Force", Force, "PercentageThrowBall", AimScatter, "PercentageDistance",
                    PercentageDistance)
};

// One CPU level (cpu_levels.json, under the level's class name): the name its scene object carries (the
// final opponent's begins with "CPU Final"), its character, and every number the level's class reads.
struct CpuLevelSetup {
  std::string objectName;
  CpuLevelCharacter character;
  std::map<std::string, std::vector<float>> tuning;
};

struct GameConfig {
  CourtConfig court;
  MatchConfig match;
  ActorsConfig actors;
  ShellConfig shell;
  MissionsConfig missions;
  SpinConfig spin;
  CatalogueFile catalogue;  // every item piece, from catalogue.json
  std::map<std::string, CpuLevelSetup> cpuLevels;  // by level class name
};

// What went wrong while reading the configuration: the file and the field.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads every configuration file under `dir`; throws ConfigError naming the file and field at fault.
GameConfig LoadGameConfig(const std::filesystem::path& dir);

}  // namespace hoopduel::app
